/*
 * Lays out the job market: banners for failures, then a filter bar and the postings as cards, with
 * the detail of the selected one beside them. The views read JobMarketModel through flags and
 * bindings, and clicks and choices call its methods, so that no state of the market is kept here.
 * columns() decides by the selection where the filter bar goes and when a placeholder shows.
 * hostedJobMarket() makes the model, ties it to the host's refresh counter and hands it over
 * together with its page.
 */
#include "Screens/JobMarket/JobMarketPane.h"

#include "Design/Kit.h"
#include "Design/Markdown/Markdown.h"
#include "Screens/JobMarket/JobMarketModel.h"
#include "Screens/Shared/LoadMoreFooter.h"
#include "Screens/Shared/WebLinks.h"

using namespace ui;

namespace {

constexpr int columnWidth = Theme::Size::wideColumn;

View searchBox(JobMarketModel *model)
{
    // Typing changes marketSearch but not the list. The text goes out on submit, and also with any
    // change of filter, since reload() reads it as it stands.
    const View field = textField(model->marketSearch,
        {.placeholder = text("搜索公司、职位关键词…", "Search open jobs…"), .plain = true, .onSubmit = [=] {
             model->submitSearch();
         }}).font(Theme::Type::body);
    // Emptying the field alone would leave the old results listed, so the click goes through
    // clearSearch(), which also reloads.
    const View clear = icon("xmark.circle.fill", Theme::Type::small)
                           .color(Theme::muted)
                           .accessibleName(text("清除搜索", "Clear Search"))
                           .onClick([=] { model->clearSearch(); });
    return row({glyph("search", Theme::Type::headline).color(Theme::muted), field.fillWidth(),
                   when(notEmpty(model->marketSearch), clear)})
        .spacing(Theme::Space::small)
        .padding(Theme::Space::medium, 0)
        .height(compactControlHeight)
        .background(Theme::surface, capsule)
        .border(Theme::border);
}

Options cityOptions(JobMarketModel *model)
{
    // A function rather than a fixed list, because the facets come after the menu is built. Until
    // then "All Cities" is the one choice.
    return [=] {
        QList<Option> options{{QString(), text("全部城市", "All Cities")}};
        for (const MarketJobFacets::City &city : model->marketFacets.value().value_or(MarketJobFacets()).cities)
            options.append({city.name, verbatim(city.name)});
        return options;
    };
}

Options companyOptions(JobMarketModel *model)
{
    // The id of a choice is the employerGroup, which the filter holds; the name is just what the
    // menu shows. For a city the name serves as both.
    return [=] {
        QList<Option> options{{QString(), text("全部公司", "All Companies")}};
        for (const MarketJobFacets::Employer &employer :
            model->marketFacets.value().value_or(MarketJobFacets()).employers)
            options.append({employer.employerGroup, verbatim(employer.name)});
        return options;
    };
}

View cityMenu(JobMarketModel *model)
{
    // No city reads as the empty id, which selects "All Cities". Choices are written through
    // setCity(), because setting the filter alone would not reload the list.
    const Binding<QString> city{[=] { return model->marketFilters.value().city.value_or(QString()); },
        [=](const QString &id) { model->setCity(id); }};
    return compactFilterMenu(cityOptions(model), city).accessibleName(text("城市", "City"));
}

View companyMenu(JobMarketModel *model)
{
    // As with the city: no employer reads as the empty id of "All Companies", and setEmployer()
    // reloads.
    const Binding<QString> company{[=] { return model->marketFilters.value().employerGroup.value_or(QString()); },
        [=](const QString &id) { model->setEmployer(id); }};
    return compactFilterMenu(companyOptions(model), company).accessibleName(text("公司", "Company"));
}

View remoteToggle(JobMarketModel *model)
{
    // The look follows the filter in the model, not the click itself.
    const Flag on = [=] { return model->marketFilters.value().remoteOnly; };
    return label(text("仅远程", "Remote"))
        .font(Theme::Type::small, [=] { return on() ? Weight::Semibold : Weight::Medium; })
        .color(either(on, Theme::accentInk, Theme::muted))
        .padding(Theme::Space::control, 0)
        .height(compactControlHeight)
        .background(either(on, Theme::selectedNav, Theme::surface), Theme::Radius::control)
        .border(either(on, Theme::borderStrong, Theme::border))
        .selected(on)
        .onClick([=] { model->toggleRemote(); });
}

View filterBar(JobMarketModel *model)
{
    const Flag hasFacets = [=] { return model->marketFacets.value().has_value(); };
    // At most one of the two flags holds. Without facets neither does, and the bar is the search
    // box alone; with them, the selection decides between one row and two.
    const Flag wide = [=] { return hasFacets() && !model->hasSelection(); };
    // A remote filter that was set before stays in force here, though its toggle is out of sight.
    const Flag narrow = [=] { return hasFacets() && model->hasSelection(); };
    const View first = row({
        searchBox(model).fillWidth(),
        when(wide,
            group({cityMenu(model).width(Theme::Size::cityMenu), companyMenu(model).width(Theme::Size::companyMenu),
                remoteToggle(model)})),
    });
    // Beside a posting the menus take a row of their own, without the remote toggle.
    return column({first.spacing(Theme::Space::small),
                      when(narrow, row({cityMenu(model), companyMenu(model)}).spacing(Theme::Space::snug))})
        .spacing(Theme::Space::small);
}

View marketJobCard(JobMarketModel *model, const MarketJob &job, Flag compact)
{
    // Asked of the model again rather than read once from `job`: the card's copy may date from
    // before the posting was collected, but its id is then in collectedMarketIDs.
    const Flag collected = [=] { return model->isCollected(job); };
    const View title = row({
        label(job.title).font(Theme::Type::headline, Weight::Semibold).color(Theme::ink).lineLimit(1),
        spacer(Theme::Space::tight),
        when(collected, statusPill(text("已收藏", "Saved"), u"completed"_s)),
    });
    // Either may be absent. It then becomes an empty string, and below an empty view instead of a
    // blank line.
    const QString location = job.locationText.value_or(QString()), salary = job.salaryRaw.value_or(QString());
    const View details = column({
        location.isEmpty() ? View() : label(location).lineLimit(1),
        salary.isEmpty() ? View() : label(salary).lineLimit(1),
    });
    const View content = column(
        {
            title.spacing(Theme::Space::snug).align(Align::Top),
            label(job.companyName).font(Theme::Type::small, Weight::Medium).color(Theme::ink.opacity(0.8)).lineLimit(1),
            details.spacing(Theme::Space::nudge).font(Theme::Type::caption).color(Theme::muted),
        })
                             .spacing(Theme::Space::tight)
                             .padding([=] {
                                 // `compact` is the flag for an open detail, when the cards share
                                 // the width with it and take the smaller inset.
                                 const int inset = compact() ? Theme::Space::medium : Theme::Space::card;
                                 return QMargins(inset, inset, inset, inset);
                             })
                             .fillWidth();
    // Selection goes by id, so the card stays marked when collecting replaces the selected posting
    // with a fresh copy.
    return selectableCard(content, [=] { return model->isSelected(job.id); }, [=] { model->select(job); });
}

View detailHeader(JobMarketModel *model, const MarketJob &job)
{
    const QString meta = JobMarketModel::metaLine(job), salary = job.salaryRaw.value_or(QString());
    // These conditions are plain values, settled when the header is built; `collected` below is a
    // flag, since it can change while the detail is open.
    const View words = column({
        label(job.title).font(Theme::Type::title2, Weight::Semibold).color(Theme::ink),
        when(!meta.isEmpty(), label(meta).font(Theme::Type::body).color(Theme::muted)),
        when(!salary.isEmpty(), label(salary).font(Theme::Type::body, Weight::Medium).color(Theme::ink)),
    });
    const View close =
        quietIconButton("xmark", text("关闭详情", "Close Detail")).onClick([=] { model->closeDetail(); });
    const Flag collected = [=] { return model->isCollected(job); };
    // Offered, then disabled while busyAction holds, then replaced by a disabled "Collected".
    // busyAction belongs to the whole model, so the button is also disabled while a different
    // posting is being collected. After a failure it can be pressed again.
    const View collect = when(collected, secondaryButton(text("已收藏", "Collected")).disabled(true),
        brandButton(text("收藏到我的岗位", "Collect Job"))
            .onClick([=] { model->collect(job); })
            .disabled(model->busyAction));
    // Decides just whether the link is offered. The click passes on the posting's own text, which
    // the handler keeps a copy of, as `job` is a reference.
    const std::optional<QUrl> address = webAddress(job.canonicalUrl.value_or(QString()));
    const View actions = row({
        collect,
        when(collected, secondaryButton(text("前往目标岗位", "Open My Jobs")).onClick([=] { model->openMyJobs(); })),
        when(address.has_value(),
            secondaryButton(text("投递原页", "Apply Link")).onClick([url = job.canonicalUrl.value_or(QString())] {
                openWebAddress(url);
            })),
        spacer(),
    });
    return column({row({words.spacing(Theme::Space::tight).fillWidth(), spacer(Theme::Space::small), close})
                          .spacing(Theme::Space::control)
                          .align(Align::Top),
                      actions.spacing(Theme::Space::small)})
        .spacing(Theme::Space::card)
        .padding(Theme::Space::section)
        .fillWidth()
        .desktopCard(Theme::Radius::card);
}

View detailPane(JobMarketModel *model, const MarketJob &job)
{
    // A job without a description says so in the language of the moment.
    const Text description = [description = job.descriptionMd ? job.descriptionMd : job.descriptionPreview] {
        // The full description comes first, then the preview; the phrase is for a posting that has
        // neither.
        return description.value_or(text("暂无详细描述", "No description available.")());
    };
    const View body = markdown(description, Theme::Type::emphasis)
                          .padding(Theme::Space::section)
                          .fillWidth()
                          .desktopCard(Theme::Radius::card);
    return scroll(column({detailHeader(model, job), body}).spacing(Theme::Space::large).padding(Theme::Space::page));
}

View noMatches()
{
    return emptyState({
        .icon = "magnifyingglass",
        .title = text("未找到匹配职位", "No Matching Jobs"),
        .subtitle = text("尝试更换公司、城市或职位关键词重新搜索。", "Try another keyword, company, or city filter."),
        .artwork = DesktopEmptyArtwork::search,
    });
}

View columns(JobMarketModel *model)
{
    const Flag hasSelection = [=] { return model->hasSelection(); };
    // Neither placeholder shows while a posting is open, so a reload does not put the spinner in
    // place of the list beside it.
    const Flag waiting = [=] { return !hasSelection() && model->market.waitsForFirstPage(); };
    const Flag none = [=] { return !hasSelection() && model->market.foundNothing(); };
    // The selection flag also serves as the card's `compact`.
    const auto card = [=](const MarketJob &job) { return marketJobCard(model, job, hasSelection); };
    // Switches on the whole posting rather than its id, so that the fresh copy set after
    // collecting reaches the detail too. With nothing selected it falls back to a default
    // MarketJob, since the switch needs a value even then.
    const View detail = switchOn([=] { return model->selectedMarketJob.value().value_or(MarketJob()); },
        [=](const MarketJob &shown) { return detailPane(model, shown); });
    // The placeholder has two faces: the spinner while the first page is awaited, otherwise
    // noMatches(). As showsPlaceholder needs `waiting` or `none`, the second appears just when a
    // search has found nothing.
    const View postings = listDetail(model->market.items(), card, hasSelection, detail,
        {
            .columnWidth = columnWidth,
            .grid = Grids::wide,
            .list = {.spacing = Theme::Space::medium,
                .padding = {Theme::Space::page, Theme::Space::medium, Theme::Space::page, Theme::Space::medium},
                .footer = loadMoreFooter(model->market)},
            .columnBackground = Theme::listPane,
            .header = when(hasSelection, filterBar(model).padding(0, Theme::Space::tight, 0, Theme::Space::control)),
            .placeholder = when(waiting, spinner().fill(), noMatches()),
            .showsPlaceholder = [=] { return waiting() || none(); },
        });
    // The filter bar is built twice, here across the full width and above as the header of the
    // list's column, and the selection shows one or the other. Both work on the same model, so the
    // typed search and the filters carry over.
    return column({
        when(isNot(hasSelection),
            filterBar(model).padding(
                Theme::Space::page, Theme::Space::tight, Theme::Space::page, Theme::Space::control)),
        postings.fill(),
    });
}

} // namespace

View jobMarketPage(JobMarketModel *model)
{
    // Two sources of failure: loading the list, and collecting a posting. Both can show at once.
    const View banners =
        bannerStack({{BannerKind::error, model->market.error}, {BannerKind::error, model->errorMessage}},
            {.margins = pageBannerMargins});
    return column({banners, columns(model).fill()}).fill().background(Theme::background);
}

HostedPane hostedJobMarket(Workspace &app, QProperty<int> &refresh)
{
    // The views hold bare pointers to the model, so it has to live as long as they do; paneOf()
    // gets the shared pointer along with the page.
    const auto model = std::make_shared<JobMarketModel>(app);
    // Called after the constructor has made its own first load; from here on a raise of the
    // counter reloads.
    model->followHost(refresh);
    return paneOf(model, jobMarketPage(model.get()));
}
