/*
 * Puts together the pane for the selected job: a header card, a tab bar and the body of the chosen
 * tab. What it shows is read from `shownJob` through closures, and changes go out through the
 * model's methods, so the pane keeps no state of its own. The chosen tab lives in the model's
 * `detailTab`, which the bar is bound to and `shownSection` switches on.
 */
#include "Screens/Jobs/JobDetail.h"

#include "Core/TextRules.h"
#include "Design/Kit.h"
#include "Screens/Jobs/DetailSections.h"
#include "Screens/Jobs/JobLabels.h"
#include "Screens/Jobs/JobsModel.h"
#include "Screens/Shared/WebLinks.h"

using namespace ui;

namespace {

// Reading asks the shown job and choosing calls `updateStatus`, with nothing stored in between.
// The picker thus shows a new status once the model's job has it.
View statusPicker(JobsModel *model)
{
    const Binding<QString> status{[=] { return model->shownJob().status; },
        [=](const QString &chosen) { model->updateStatus(model->shownJob(), chosen); }};
    return picker(jobStatusOptions([=] { return model->shownJob().status; }), status)
        .accessibleName(text("状态", "Status"))
        .width(Theme::Size::statusPicker);
}

// The title has the detail's whole width; the status sits at the end of the line below it.
View topRow(JobsModel *model)
{
    // Turns a pointer to an optional member into a closure that reads it from the shown job. For a
    // job without a salary, `part(&Job::salary)` gives an empty string, and `notEmpty` then drops
    // that label from the line.
    const auto part = [=](std::optional<QString> Job::*field) {
        return [=] { return (model->shownJob().*field).value_or(QString()); };
    };
    const Text location = part(&Job::location), salary = part(&Job::salary);
    // Each part wraps whole in a narrow detail, marked by its symbol rather than a separator that
    // could start a line.
    const View facts = flow(
        {
            label([=] { return model->shownJob().company; })
                .font(Theme::Type::headline, Weight::Medium)
                .color(Theme::ink)
                .lineLimit(1),
            when(notEmpty(location), iconLabel("mappin", location).color(Theme::muted).lineLimit(1)),
            when(notEmpty(salary), iconLabel("banknote", salary).color(Theme::muted).lineLimit(1)),
        },
        Theme::Space::medium, Theme::Space::nudge);
    // Closing is done by selecting no job.
    const View close =
        quietIconButton("xmark", text("关闭详情", "Close Detail")).onClick([=] { model->select(std::nullopt); });
    const View title =
        label([=] { return model->shownJob().title; }).font(Theme::Type::title2, Weight::Semibold).color(Theme::ink);
    return column(
        {
            row({title.fillWidth(), close}).spacing(Theme::Space::control).align(Align::Top),
            row({facts.font(Theme::Type::body).fillWidth(), statusPicker(model)}).spacing(Theme::Space::control),
        })
        .spacing(Theme::Space::snug);
}

View actionRow(JobsModel *model)
{
    // Text in the URL field is not enough: `webAddress` has to accept it, as in the related rows
    // of the overview tab.
    const Flag hasLink = [=] { return webAddress(model->shownJob().url).has_value(); };
    // The hand-offs wrap in a narrow detail; editing and deleting stay at the end of the first line.
    const View handOffs = flow(
        {
            brandButton(text("面试实时提词", "Interview Prompt"), "waveform").onClick([=] {
                model->openInterviewPrompt(model->shownJob());
            }),
            secondaryButton(text("AI 备考对话", "AI Copilot"), "bubble.left.and.bubble.right").onClick([=] {
                model->openCopilot(model->shownJob());
            }),
            when(hasLink, secondaryButton(text("原链接", "Link"), "arrow.up.right").onClick([=] {
                openWebAddress(model->shownJob().url);
            })),
        },
        Theme::Space::small, Theme::Space::small);
    return row(
        {
            handOffs.fillWidth(),
            quietIconButton("pencil", text("编辑岗位", "Edit")).onClick([=] { model->openEditor(model->shownJob()); }),
            quietIconButton("trash", text("删除岗位", "Delete")).onClick([=] {
                // Only marks the job as waiting for deletion; this button deletes nothing itself.
                model->jobPendingDelete = model->shownJob();
            }),
        })
        .spacing(Theme::Space::small)
        .align(Align::Top);
}

// The first option has an empty id and stands for no resume. The list is built in a closure, so it
// follows the model's resumes.
Options resumeOptions(JobsModel *model)
{
    return [=] {
        QList<Option> options{{QString(), text("未指定", "None")}};
        // Titles are the user's own words, hence `verbatim` instead of a pair of translations.
        for (const Resume &resume : model->resumes.items().value())
            options.append({resume.id, verbatim(resume.title)});
        return options;
    };
}

View resumeRow(JobsModel *model)
{
    // Maps between an optional id and the picker's plain string. Choosing "None" hands over an
    // empty id, which `unlessEmpty` turns into no value; an id such as "r1" passes through as it
    // is.
    const Binding<QString> chosen{[=] { return model->shownJob().applicationResumeId.value_or(QString()); },
        [=](const QString &id) { model->setApplicationResume(model->shownJob(), unlessEmpty(id)); }};
    const View picked = picker(resumeOptions(model), chosen)
                            .accessibleName(text("投递简历", "Application Resume"))
                            .maxWidth(Theme::Size::picker);
    const View content = row({
        icon("doc.text.fill").color(Theme::muted),
        label(text("投递简历", "Application Resume")).font(Theme::Type::body, Weight::Medium),
        picked,
        spacer(),
    });
    return content.spacing(Theme::Space::control);
}

View headerCard(JobsModel *model)
{
    return column({topRow(model), actionRow(model), divider(), resumeRow(model)})
        .spacing(Theme::Space::card)
        .padding(Theme::Space::section)
        .fillWidth()
        .desktopCard(Theme::Radius::large);
}

// The ids are made from the enum by `optionId`, as the bar's choice is bound to the enum property
// `detailTab`. The order here is the order of the tabs.
Options tabOptions()
{
    return [] {
        const auto tab = [](DetailTab id, const Phrase &title, const QString &symbol) {
            return Option{.id = optionId(id), .label = title, .icon = symbol};
        };
        return QList<Option>{
            tab(DetailTab::overview, text("概览与评分", "Overview & Score"), u"chart.bar.doc.horizontal"_s),
            tab(DetailTab::capabilities, text("能力清单", "Capabilities"), u"checklist"_s),
            tab(DetailTab::learning, text("AI 学习指南", "Study Guide"), u"book"_s),
            tab(DetailTab::links, text("文档与录音", "Docs & Recordings"), u"paperclip"_s),
        };
    };
}

View shownSection(JobsModel *model)
{
    // Picks the body by the current tab, and the builder runs with the tab's value, so a section
    // is built for the tab it belongs to.
    return switchOn(model->detailTab, [=](DetailTab tab) -> View {
        switch (tab) {
        case DetailTab::overview:
            return overviewSection(model);
        case DetailTab::capabilities:
            return capabilitiesSection(model);
        case DetailTab::learning:
            return learningSection(model);
        case DetailTab::links:
            return linksSection(model);
        }
        // Each case returns, so this point is met only by a value outside the listed tabs. A new
        // tab needs a case above and an entry in `tabOptions`.
        Q_UNREACHABLE();
    });
}

} // namespace

View jobDetailPane(JobsModel *model)
{
    return column({headerCard(model), fittingSectionBar(tabOptions(), choice(model->detailTab)), shownSection(model)})
        .spacing(Theme::Space::pane)
        .padding(Theme::Space::page);
}
