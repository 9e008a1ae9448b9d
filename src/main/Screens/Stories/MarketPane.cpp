/*
 * Shows the market of interview stories as cards, with a search field and filter menus, and a
 * reader beside them once a story is selected. Whether selectedStory holds a value decides the
 * layout: without one the wide header spans the pane, with one the narrow header moves into the
 * list's column. Both headers edit the same filter in the model, and a change to it leads to
 * reloadMarket(), which refills the cards.
 */
#include "Core/Observation.h"
#include "Design/Kit.h"
#include "Screens/Shared/LoadMoreFooter.h"
#include "Screens/Stories/StoriesModel.h"
#include "Screens/Stories/StoriesPanes.h"

using namespace ui;

namespace {

constexpr int readerColumnWidth = Theme::Size::column;

// The ids, not the labels, are what filterChoice() compares and stores in the filter, so a label
// can be reworded freely while an id can't.
Options shelfOptions()
{
    return [] { return QList<Option>{{u"all"_s, text("全部", "All")}, {u"saved"_s, text("已收藏", "Saved")}}; };
}

Options priceOptions()
{
    return [] {
        return QList<Option>{{u"all"_s, text("全部价格", "Any Price")}, {u"free"_s, text("免费", "Free")},
            {u"paid"_s, text("付费", "Paid")}};
    };
}

Options sortOptions()
{
    return [] { return QList<Option>{{u"latest"_s, text("最新", "Latest")}, {u"top"_s, text("高分", "Top Rated")}}; };
}

/// A menu over one field of the filter; a new choice loads the first page again.
Binding<QString> filterChoice(StoriesModel *model, QString StoryFilter::*field)
{
    // The pointer to member lets one binding serve shelf, price and sort alike, since each is a
    // QString in StoryFilter.
    return {[=] { return model->filter.value().*field; },
        [=](const QString &id) {
            // Choosing the option that is already set leaves the list as it is, without another
            // load.
            if (model->filter.value().*field == id)
                return;
            // The filter is changed before the reload, so that the reload can go by the new
            // choice.
            modify(model->filter, [&](StoryFilter &filter) { filter.*field = id; });
            model->reloadMarket();
        }};
}

View storySearchField(StoriesModel *model)
{
    // The binding writes the words into the filter's `q`; both callbacks then ask for the same
    // reload.
    return searchField(
        member(model->filter, &StoryFilter::q), text("搜索公司、岗位、题型…", "Search stories…"),
        [=] { model->reloadMarket(); }, [=] { model->reloadMarket(); });
}

View storyFilterRow(StoriesModel *model)
{
    return row({
                   compactFilterMenu(shelfOptions(), filterChoice(model, &StoryFilter::shelf)),
                   compactFilterMenu(priceOptions(), filterChoice(model, &StoryFilter::price)),
                   compactFilterMenu(sortOptions(), filterChoice(model, &StoryFilter::sort)),
               })
        .spacing(Theme::Space::snug);
}

View wideHeader(StoriesModel *model)
{
    return row({storySearchField(model).maxWidth(Theme::Size::search),
                   storyFilterRow(model).maxWidth(Theme::Size::searchFilters), spacer(0)})
        .spacing(Theme::Space::control)
        .padding(Theme::Space::page, Theme::Space::tight, Theme::Space::page, Theme::Space::small);
}

/// Beside the reader, the search stands above the filters at the top of the narrow column.
View narrowHeader(StoriesModel *model)
{
    return column({storySearchField(model), storyFilterRow(model)})
        .spacing(Theme::Space::small)
        .padding(0, 0, 0, Theme::Space::tight);
}

View storyCard(StoriesModel *model, const InterviewStory &story)
{
    // The same condition that opens the reader in marketPane(), so titles take the smaller font
    // just when the cards share the width with it.
    const Flag narrow = [=] { return model->selectedStory.value().has_value(); };
    // A missing rating becomes 0 and, like a real 0, shows no star. A rating of 4.27 reads as 4.3.
    const double rating = story.rating.value_or(0);
    const View content = column({
        label(story.title)
            .font([=] { return narrow() ? Theme::Type::emphasis : Theme::Type::reading; }, Weight::Semibold)
            .color(Theme::ink)
            .lineLimit(2),
        label(story.company + u" · "_s + story.role)
            .font(Theme::Type::small, Weight::Medium)
            .color(Theme::ink.opacity(0.8))
            .lineLimit(1),
        row({
                label(story.author).lineLimit(1),
                label(text("· %1 题", "· %1 Qs").arg(story.questionCount)).fixedWidth(),
                rating > 0 ? label(u"· ★ %1"_s.arg(rating, 0, 'f', 1)).fixedWidth() : View(),
                spacer(Theme::Space::small),
                story.month.isEmpty() ? View() : label(story.month).fixedWidth(),
            })
            .spacing(Theme::Space::snug)
            .font(Theme::Type::caption)
            .color(Theme::muted),
    });
    // Copied out so that the selection flag captures a short string and not the whole story, which
    // the click handler needs in full.
    const QString id = story.id;
    return selectableCard(
        content.spacing(Theme::Space::snug).padding(Theme::Space::card).fillWidth(),
        [=] { return model->isSelected(id); }, [=] { model->openStory(story); });
}

View loadMoreButton(StoriesModel *model)
{
    return loadMoreFooter(model->market, {.more = [=] { model->loadMoreStories(); }});
}

View noStories()
{
    return emptyState({.icon = u"sparkles.rectangle.stack"_s, .title = text("暂无符合条件的面经", "No Stories Found")});
}

} // namespace

View marketPane(StoriesModel *model)
{
    const Flag reading = [=] { return model->selectedStory.value().has_value(); };
    const Flag firstLoad = [=] { return model->market.waitsForFirstPage(); };
    const Flag none = [=] { return model->market.foundNothing(); };
    ListDetailOptions options{
        .columnWidth = readerColumnWidth, .grid = Grids::reader, .columnBackground = Theme::listPane};
    // The counterpart of the wide header below: the two are shown under opposite conditions, so
    // the search doesn't appear twice.
    options.list.header = when(reading, narrowHeader(model));
    options.list.footer = loadMoreButton(model);
    // Shown for two reasons, the first load or an empty result. The spinner covers the first,
    // which leaves noStories() to stand for the second.
    options.placeholder = when(firstLoad, spinner().fill(), noStories());
    options.showsPlaceholder = [=] { return firstLoad() || none(); };
    const View cards = listDetail(
        model->market.items(), [=](const InterviewStory &story) { return storyCard(model, story); }, reading,
        storyReaderPane(model), options);
    return column({when(isNot(reading), wideHeader(model)), cards.fill()}).fill();
}
