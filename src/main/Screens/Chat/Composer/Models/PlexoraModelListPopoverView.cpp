/*
 * Builds the picker's list: a header with the search and grouping controls, a search field that
 * slides in, and a scrolling column of models. The views keep no state of their own. They read the
 * `ModelPicker` through closures and bindings, and clicks write back to it, which is what changes
 * the list. All of them hold the bare `picker` pointer, so it must outlive the popover.
 */
#include "Screens/Chat/Composer/Models/PlexoraModelListPopoverView.h"

#include "Design/Kit.h"
#include "Screens/Chat/Composer/Models/ModelPicker.h"
#include "Screens/Chat/Composer/Models/PlexoraModelOptionRow.h"

using namespace ui;
using PlexoraModelCatalogHelper::ModelGroup;

namespace {

Phrase searchTitle()
{
    return text("搜索模型", "Search models");
}

// Shows by its colours whether the search is open. The click leaves it to the picker what opening
// or closing does to the query.
View searchToggle(ModelPicker *picker)
{
    return icon("magnifyingglass")
        .font(Theme::Type::body, Weight::Medium)
        .color(either(picker->searching, Theme::ink, Theme::muted))
        .frame(Theme::Size::iconButton, Theme::Size::iconButton)
        .background(either(picker->searching, Theme::subtle, Theme::clear.onHover(Theme::subtle)), Theme::Radius::small)
        .onClick([=] { picker->toggleSearch(); })
        .help(searchTitle());
}

View groupingSegment(ModelPicker *picker, PlexoraModelGrouping value)
{
    // A function rather than a plain bool, so that both segments can follow the picker when either
    // is clicked. The same flag drives the looks and the selected state that assistive tools read.
    const Flag current = [=] { return picker->grouping() == value; };
    return label(title(value))
        .font(Theme::Type::footnote, either(current, Weight::Semibold, Weight::Regular))
        .color(either(current, Theme::ink, Theme::muted.onHover(Theme::ink)))
        .fixedWidth()
        .padding(Theme::Space::control, Theme::Space::tight)
        .background(either(current, Theme::surface, Theme::clear), Theme::Radius::small)
        .shadow(either(current, Theme::cardShadow, Theme::clear), 2, 1)
        .onClick([=] { picker->setGrouping(value); })
        .role(Role::Tab)
        .selected(current);
}

// The search button stands at one end and the two grouping tabs at the other, with the spacer
// taking up what is left between them.
View header(ModelPicker *picker)
{
    const View groupingSwitch = row({
        groupingSegment(picker, PlexoraModelGrouping::tier),
        groupingSegment(picker, PlexoraModelGrouping::provider),
    });
    return row({
                   searchToggle(picker),
                   spacer(Theme::Space::small),
                   groupingSwitch.spacing(Theme::Space::nudge)
                       .padding(Theme::Space::nudge)
                       .background(Theme::subtle, Theme::Radius::control)
                       .border(Theme::border),
               })
        .padding(Theme::Space::medium, Theme::Space::small);
}

// The field edits the picker's query directly, so each change reaches the filtered groups without
// a confirm step. The caller decides when the row shows.
View searchRow(const Binding<QString> &query)
{
    // Empties the query but leaves the search open. It is shown only while there is something to
    // clear.
    const View clear =
        icon("xmark.circle.fill", Theme::Type::small).onClick([query] { query.set({}); }).help(text("清除", "Clear"));
    return row({
                   icon("magnifyingglass", Theme::Type::small),
                   textField(query, {.placeholder = searchTitle(), .plain = true}).color(Theme::ink).autofocus(),
                   when(notEmpty(query), clear),
               })
        .spacing(Theme::Space::snug)
        .color(Theme::muted)
        .padding(Theme::Space::control, Theme::Space::snug)
        .background(Theme::background, Theme::Radius::control)
        .border(Theme::border)
        .padding(Theme::Space::control, Theme::Space::small, Theme::Space::control, 0);
}

View optionRow(ModelPicker *picker, const DesktopChatModel &model)
{
    // Only the id is captured, since the comparison needs no more, while the tap below keeps the
    // whole model because `select` takes one. The id is compared at each read, so the checkmark
    // moves without a new row.
    const Flag selected = [picker, id = model.id] { return picker->choice.selectedModelID.value() == id; };
    return plexoraModelOptionRow(model, selected, [=] { picker->select(model); });
}

// Draws a heading and its models. It takes the label and the items as parts of the live group, so
// a group whose content changes can update in place. `std::bind_front` fixes the picker and leaves
// the model as the one argument that `forEach` supplies.
View section(ModelPicker *picker, const Live<ModelGroup> &models)
{
    return column(
        {
            label(models[&ModelGroup::label])
                .font(Theme::Type::footnote, Weight::Medium)
                .typeface(Typeface::Serif)
                .tracking(0.4)
                .color(Theme::muted)
                .role(Role::Heading)
                .padding(Theme::Space::control, Theme::Space::control, Theme::Space::control, Theme::Space::tight),
            forEach(models[&ModelGroup::items], std::bind_front(optionRow, picker)),
        })
        .spacing(Theme::Space::nudge);
}

// Used for both the current and the older models, so the two lists look and behave the same.
View groupSections(ModelPicker *picker, const Bound<ModelPicker::Groups> &groups)
{
    return forEach(groups, [=](Live<ModelGroup> group) { return section(picker, group); });
}

// Flips `showOlder` and draws its chevron and background from the same binding. It holds no copy
// of the state.
View olderToggle(const Binding<bool> &showOlder)
{
    const Color highlight = Theme::subtle.opacity(0.55);
    return row(
        {
            label(text("更多", "More")).font(Theme::Type::body, Weight::Medium),
            spacer(),
            icon(either(showOlder, u"chevron.down"_s, u"chevron.right"_s)).font(Theme::Type::caption, Weight::Semibold),
        })
        .color(Theme::muted)
        .padding(Theme::Space::control, Theme::Space::small)
        .background(either(showOlder, highlight, Theme::clear.onHover(highlight)), Theme::Radius::control)
        .onClick([showOlder] { showOlder.set(!showOlder()); })
        .padding(0, Theme::Space::tight, 0, 0);
}

View olderVersions(ModelPicker *picker)
{
    // Asks the picker again at each read, so the condition and the sections below always work from
    // the same source.
    const auto groups = [=] { return picker->olderGroups(); };
    const View sections =
        column({groupSections(picker, groups)}).spacing(Theme::Space::nudge).revealed(picker->showOlder, Align::Top);
    // The toggle goes away together with its sections. Otherwise a "More" with nothing behind it
    // would stay when a search leaves no older model.
    return when([=] { return !groups().isEmpty(); }, group({olderToggle(picker->showOlder), sections}));
}

View noMatches()
{
    return label(text("没有匹配的模型", "No matching models"))
        .font(Theme::Type::callout)
        .color(Theme::muted)
        .minHeight(Theme::Size::noModelMatches)
        .fillWidth(Align::Center);
}

// The automatic entry uses the same row as the others but stands outside the groups, and is left
// out when the picker returns none. The message for no matches comes before the older versions,
// which have their own condition.
View rows(ModelPicker *picker)
{
    return column({
                      whenSome([=] { return picker->autoEntry(); }, std::bind_front(optionRow, picker)),
                      groupSections(picker, [=] { return picker->listedGroups(); }),
                      when([=] { return picker->hasNoMatches(); }, noMatches()),
                      olderVersions(picker),
                  })
        .spacing(Theme::Space::nudge)
        .padding(Theme::Space::small);
}

} // namespace

View plexoraModelListPopoverView(ModelPicker *picker)
{
    // Only the rows are inside the scroll view, so the header and the search field stay in place
    // while the list moves. The list's height is capped at `tallestModelList`.
    return column({
        header(picker),
        divider(),
        searchRow(picker->query).revealed(picker->searching, Align::Top),
        scroll(rows(picker)).maxHeight(Theme::Size::tallestModelList).fixedHeight(),
    });
}
