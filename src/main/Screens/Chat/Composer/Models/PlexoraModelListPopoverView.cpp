#include "Screens/Chat/Composer/Models/PlexoraModelListPopoverView.h"

#include "Core/TextRules.h"
#include "Design/Kit.h"
#include "Screens/Chat/Composer/Models/PlexoraModelOptionRow.h"

#include <algorithm>

using namespace ui;
using namespace PlexoraModelCatalogHelper;

namespace {

constexpr int popoverWidth = 342;
constexpr int tallestList = 356;

/// One opening of the list. Copies share its state.
struct ModelList : ModelListInputs {
    State<bool> searching{};
    State<QString> query{};
    State<bool> showOlder{};

    Versions versions() const { return partitionVersions(catalog().models, catalog().seriesLatest); }
    DesktopChatModel autoEntry() const { return autoModel(catalog().models); }
    bool hasQuery() const { return !isBlank(query()); }
    bool autoMatches() const { return matches(autoEntry(), query()); }

    /// A search looks through the older versions too.
    Models listed() const
    {
        const auto [latest, older] = versions();
        Models found = hasQuery() ? latest + older : latest;
        found.removeIf([this](const DesktopChatModel &model) { return !matches(model, query()); });
        return found;
    }

    void toggleSearch() const
    {
        searching.toggle();
        query.set({});
    }
};

Phrase searchTitle()
{
    return text("搜索模型", "Search models");
}

View searchToggle(const ModelList &list)
{
    return icon("magnifyingglass")
        .font(13, Weight::Medium)
        .color(either(list.searching, Theme::ink, Theme::muted))
        .frame(28, 28)
        .background(either(list.searching, Theme::subtle, Theme::clear.onHover(Theme::subtle)), 6)
        .onClick([list] { list.toggleSearch(); })
        .help(searchTitle());
}

View groupingSegment(const Binding<PlexoraModelGrouping> &grouping, PlexoraModelGrouping value)
{
    const Flag current = [=] { return grouping() == value; };
    return label(title(value))
        .font(11.5, either(current, Weight::Semibold, Weight::Regular))
        .color(either(current, Theme::ink, Theme::muted.onHover(Theme::ink)))
        .fixedWidth()
        .padding(10, 4)
        .background(either(current, Theme::surface, Theme::clear), 6)
        .shadow(either(current, Theme::cardShadow, Theme::clear), 2, 1)
        .onClick([=] { grouping.set(value); })
        .role(Role::Tab)
        .selected(current);
}

View header(const ModelList &list)
{
    const View groupingSwitch = row({
        groupingSegment(list.grouping, PlexoraModelGrouping::tier),
        groupingSegment(list.grouping, PlexoraModelGrouping::provider),
    });
    return row({
                   searchToggle(list),
                   spacer(8),
                   groupingSwitch.spacing(2).padding(2).background(Theme::subtle, 8).border(Theme::border),
               })
        .padding(12, 8);
}

View searchRow(const State<QString> &query)
{
    const View clear = icon("xmark.circle.fill", 12).onClick([query] { query.set({}); }).help(text("清除", "Clear"));
    return row({
                   icon("magnifyingglass", 12),
                   textField(query, {.placeholder = searchTitle(), .plain = true}).color(Theme::ink).autofocus(),
                   when(notEmpty(query), clear),
               })
        .spacing(7)
        .color(Theme::muted)
        .padding(9, 6)
        .background(Theme::background, 7)
        .border(Theme::border)
        .padding(10, 8, 10, 0);
}

View optionRow(const ModelList &list, const DesktopChatModel &model)
{
    return plexoraModelOptionRow(
        model, model.id == list.selectedModelID, [onSelect = list.onSelect, model] { onSelect(model); });
}

View section(const ModelList &list, const Live<ModelGroup> &models)
{
    return column({
                      label(models[&ModelGroup::label])
                          .font(11.5, Weight::Medium)
                          .typeface(Typeface::Serif)
                          .tracking(0.4)
                          .color(Theme::muted)
                          .role(Role::Heading)
                          .padding(10, 9, 10, 3),
                      forEach(models[&ModelGroup::items],
                          [list](const DesktopChatModel &model) { return optionRow(list, model); }),
                  })
        .spacing(2);
}

View groupSections(const ModelList &list, Bound<Models> models)
{
    return forEach([list, models] { return grouped(models(), list.grouping()); },
        [list](Live<ModelGroup> group) { return section(list, group); });
}

View olderToggle(const State<bool> &showOlder)
{
    const Color highlight = Theme::subtle.opacity(0.55);
    return row({
                   label(text("更多", "More")).font(13, Weight::Medium),
                   spacer(),
                   icon(either(showOlder, u"chevron.down"_s, u"chevron.right"_s)).font(11, Weight::Semibold),
               })
        .color(Theme::muted)
        .padding(10, 8)
        .background(either(showOlder, highlight, Theme::clear.onHover(highlight)), 7)
        .onClick([showOlder] { showOlder.toggle(); })
        .padding(0, 4, 0, 0);
}

View olderVersions(const ModelList &list)
{
    return when([list] { return !list.hasQuery() && !list.versions().older.isEmpty(); },
        group({
            olderToggle(list.showOlder),
            when(list.showOlder, groupSections(list, [list] { return list.versions().older; })),
        }));
}

View noMatches()
{
    return label(text("没有匹配的模型", "No matching models"))
        .font(12.5)
        .color(Theme::muted)
        .minHeight(72)
        .fillWidth(Align::Center);
}

View rows(const ModelList &list)
{
    return column({
                      when([list] { return list.autoMatches(); },
                          switchOn([list] { return list.autoEntry(); },
                              [list](const DesktopChatModel &model) { return optionRow(list, model); })),
                      groupSections(list, [list] { return list.listed(); }),
                      when([list] { return !list.autoMatches() && list.listed().isEmpty(); }, noMatches()),
                      olderVersions(list),
                  })
        .spacing(2)
        .padding(8);
}

} // namespace

View plexoraModelListPopoverView(const ModelListInputs &inputs)
{
    return [inputs] {
        const ModelList list{inputs};
        list.showOlder.set(std::ranges::count(list.versions().older, list.selectedModelID, &DesktopChatModel::id) > 0);
        return column({
                          header(list),
                          divider(),
                          when(list.searching, searchRow(list.query)),
                          scroll(rows(list)).maxHeight(tallestList).fixedHeight(),
                      })
            .width(popoverWidth);
    };
}
