/*
 * Lays out the tracked jobs: a search field with status chips, a card for each job that passes the
 * filter, and the detail of the selected one. The functions here keep no state; chips and cards
 * write the filter and the selection to the model, and closures read them back. Whether a job is
 * selected decides the header's place, the cards' density and whether the page placeholder may
 * show. Those closures hold the bare model pointer, so the model must outlive the views.
 */
#include "Screens/Jobs/JobList.h"

#include "Design/Kit.h"
#include "Design/StatusLabels.h"
#include "Domain/JobStatus.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/Jobs/JobDetail.h"
#include "Screens/Jobs/JobLabels.h"
#include "Screens/Jobs/JobsModel.h"
#include "Screens/Shared/Scores.h"

using namespace ui;

namespace {

QStringList filterValues()
{
    // "all" is a filter value and no JobStatus, so it is put in by hand, ahead of the statuses.
    QStringList values{JobsModel::allStatuses};
    for (const JobStatus status : allJobStatuses)
        values.append(rawValue(status));
    return values;
}

View statusFilterChip(JobsModel *model, const QString &value)
{
    // Compared at each call, not once: a click only writes the filter, and the old and the new
    // chip both learn from this whether they are chosen.
    const Flag chosen = [=] { return model->statusFilter.value() == value; };
    return label([=] { return jobStatusTitle(value); })
        .font(Theme::Type::small, [=] { return chosen() ? Weight::Semibold : Weight::Medium; })
        .color(either(chosen, Theme::background, Theme::muted))
        .lineLimit(1)
        .padding(Theme::Space::medium, Theme::Space::snug)
        .background(either(chosen, Theme::ink, Theme::subtle), capsule)
        .selected(chosen)
        .onClick([=] { model->statusFilter = value; });
}

View chipStrip(JobsModel *model, bool narrow)
{
    Views chips;
    for (const QString &value : filterValues())
        chips.push_back(statusFilterChip(model, value));
    // The chips wrap rather than scroll out of sight where the column or the page is narrow.
    return flow(std::move(chips), narrow ? Theme::Space::tight : Theme::Space::snug, Theme::Space::snug);
}

View listHeader(JobsModel *model, bool narrow)
{
    // Both forms of the header bind to the same model properties, so going from one to the other
    // keeps the words typed and the chip chosen.
    const View search =
        searchField(model->searchText, DesktopL10n::text(u"common.search"_s, text("搜索公司或岗位…", "Search jobs…")));
    if (narrow)
        return column({search, chipStrip(model, true)})
            .spacing(Theme::Space::control)
            .padding(0, Theme::Space::medium, 0, Theme::Space::medium);
    return row({search.maxWidth(Theme::Size::narrowSearch), chipStrip(model, false)})
        .spacing(Theme::Space::medium)
        .padding(Theme::Space::page, Theme::Space::tight, Theme::Space::page, Theme::Space::small);
}

View jobListRow(JobsModel *model, const Job &job, Flag compact)
{
    const View identity = column({
        label(job.title)
            .font([=] { return compact() ? Theme::Type::emphasis : Theme::Type::headline; }, Weight::Semibold)
            .color(Theme::ink)
            .lineLimit(1),
        label(job.company).font(Theme::Type::small).color(Theme::muted).lineLimit(1),
    });
    const View top = row({
        identity.spacing(Theme::Space::nudge).fillWidth(),
        statusPill([status = job.status] { return jobStatusTitle(status); }, job.status),
    });
    const QString location = job.location.value_or(QString());
    const QString salary = job.salary.value_or(QString());
    // Empty both for a job without scores and for one whose scores have no total.
    const std::optional<double> total = job.scores ? job.scores->total : std::nullopt;
    const bool hasScore = wholePoints(total).has_value();
    // A card is built anew when its job changes, so what it leaves out is decided here, which keeps long lists light.
    const View score = hasScore ? label([=] { return scoreLabel(total); })
                                      .font(Theme::Type::caption, Weight::Semibold)
                                      .color(Theme::ink)
                                      .fixedWidth()
                                : View();
    const View figures =
        row({salary.isEmpty() ? View() : label(salary).lineLimit(1), spacer(Theme::Space::tight), score});
    // A row with nothing in it is left out whole. A job with a salary and no score still gets the
    // figures row, with an empty view in the score's place.
    const View bottom = column({
        location.isEmpty() ? View() : iconLabel("mappin", location).lineLimit(1),
        salary.isEmpty() && !hasScore ? View() : figures,
    });
    const View content = column({top.spacing(Theme::Space::small).align(Align::Top),
                                    bottom.spacing(Theme::Space::nudge).font(Theme::Type::caption).color(Theme::muted)})
                             .spacing(Theme::Space::snug)
                             .padding([=] {
                                 // Read inside the closure, so that selecting a job tightens the
                                 // cards already built.
                                 const int inset = compact() ? Theme::Space::medium : Theme::Space::card;
                                 return QMargins(inset, inset, inset, inset);
                             })
                             .fillWidth();
    // The closures capture by copy, and for the reference `job` that copies the whole job, so they
    // stay valid once the caller's object is gone.
    return selectableCard(content, [=] { return model->isSelected(job.id); }, [=] { model->select(job.id); });
}

View noJobs(JobsModel *model)
{
    return emptyState({
        .icon = "briefcase",
        .title = text("暂无岗位记录", "No Jobs Found"),
        .subtitle = text("点击右上角添加岗位，支持粘贴链接、JD 文本或招聘截图 AI 自动解析。",
            "Add a job manually or paste a JD link/screenshot for AI parsing."),
        .actionTitle = text("添加岗位", "Add Job"),
        .action = [=] { model->openEditor(); },
        .failure = model->jobList.error,
    });
}

} // namespace

View myJobsSplitView(JobsModel *model)
{
    const Flag hasSelection = [=] { return model->selectedJob().has_value(); };
    // A reload while a job is selected shows no spinner here, since the selection rules this flag
    // out.
    const Flag waiting = [=] { return !hasSelection() && model->jobList.waitsForFirstPage(); };
    // True for an empty list and also for a full one in which no job passes the filter.
    const Flag noneShown = [=] { return !model->showsAnyJob(); };
    const auto card = [=](const Job &job) { return jobListRow(model, job, hasSelection); };
    // The detail is built anew for each job, and follows the changes of its job in place.
    const View detail = switchOn([=] { return model->selectedJobID.value().value_or(QString()); },
        [=](const QString &) { return scroll(jobDetailPane(model)); });
    // The selected job is found by its id and not through the filter, so a search can empty the
    // column while the detail stays open. This line then tells why the column is bare.
    const View noneBeside = label(text("暂无岗位记录", "No Jobs Found"))
                                .font(Theme::Type::callout)
                                .color(Theme::muted)
                                .padding(Theme::Space::tight, Theme::Space::small);
    const View jobs = listDetail([=] { return model->filteredJobs(); }, card, hasSelection, detail,
        {
            .grid = Grids::wide,
            .list = {.spacing = Theme::Space::control,
                .padding = {Theme::Space::section, Theme::Space::medium, Theme::Space::section, Theme::Space::section},
                .footer = when(noneShown, noneBeside)},
            .columnBackground = Theme::listPane,
            .header = when(hasSelection, listHeader(model, true)),
            .placeholder = when(waiting, spinner().fill(), noJobs(model)),
            .showsPlaceholder = [=] { return waiting() || (!hasSelection() && noneShown()); },
        });
    // The wide header stands above the grid only while nothing is selected; with a selection the
    // narrow one inside the list column takes over.
    return column({when(isNot(hasSelection), listHeader(model, false)), jobs.fill()});
}
