/*
 * Builds a field that shows the chosen option's label and opens a popover with the options to pick
 * from. One `open` state is shared by both halves: a click on the field toggles it, and a pick in
 * the list sets it to false. The pick goes out through `onSelect`, and the field shows the new
 * choice only once the caller's `selectedLabel` and `selectedID` change, since nothing here stores
 * it.
 */
#include "Screens/Live/LiveDropdownSelector.h"

#include "Design/Kit.h"

using namespace ui;

namespace {

/// More options than this fill the tallest list, whatever their lines.
constexpr qsizetype mostOptionsInShortList = 8;

View optionRow(const Live<Option> &option, const Flag &isCurrent)
{
    const View title =
        label(option[&Option::label]).font(Theme::Type::body, either(isCurrent, Weight::Semibold, Weight::Regular));
    const View subtitle = when([=] { return !option->detail.isEmpty(); },
        label(option[&Option::detail]).font(Theme::Type::caption).color(Theme::muted));
    const View checkmark = icon("checkmark").font(Theme::Type::footnote, Weight::Semibold);
    const View content = row({column({title, subtitle}).spacing(Theme::Space::hairline).lineLimit(1),
        spacer(Theme::Space::snug), when(isCurrent, checkmark)});
    return popoverEntry(content.spacing(Theme::Space::small).color(Theme::ink), isCurrent);
}

View optionList(const LiveDropdownSelector &selector, const State<bool> &open)
{
    // Both lists use this, so a row looks and acts the same in either. `[=]` copies the selector
    // behind the reference, so the lambdas do not depend on the caller's object.
    const auto describe = [=](Live<Option> option) {
        const Flag isCurrent = [=] { return selector.selectedID() == option->id; };
        // Picking the current option again also calls `onSelect`, so the handler must bear a
        // repeated ID.
        const Action pick = [=] {
            selector.onSelect(option->id);
            open.set(false);
        };
        return optionRow(option, isCurrent).onClick(pick).role(Role::ListItem);
    };
    const View shortList =
        scroll(column({forEach(selector.options, describe)}).spacing(Theme::Space::nudge).padding(Theme::Space::snug))
            .maxHeight(Theme::Size::tallestLiveSelectorList)
            .fixedHeight();
    // A lazy list gets a set height, where the short one only has an upper limit.
    const View longList = lazyList(
        selector.options, describe, {.spacing = Theme::Space::nudge, .padding = QMargins() + Theme::Space::snug})
                              .height(Theme::Size::tallestLiveSelectorList);
    // Eight options still use the short list; the ninth switches to the long one.
    return when([=] { return selector.options().size() > mostOptionsInShortList; }, longList, shortList)
        .width(Theme::Size::liveSelectorList);
}

View closedField(const LiveDropdownSelector &selector, const State<bool> &open)
{
    // The text goes by the label and the icon's colour by the ID, so the caller has to keep the
    // two in step.
    const Text shown = [=] {
        const QString chosen = selector.selectedLabel();
        return chosen.isEmpty() ? selector.placeholder() : chosen;
    };
    const View face = row({
        icon(selector.icon)
            .color(either(notEmpty(selector.selectedID), Theme::ink, Theme::muted))
            .width(Theme::Size::selectorIcon),
        label(shown).color(Theme::ink).lineLimit(1).fillWidth(),
        icon("chevron.down")
            .font(Theme::Type::tiny, Weight::Semibold)
            .color(Theme::muted)
            .rotation(animated(either(open, 180.0, 0.0), 150ms)),
    });
    return face.spacing(Theme::Space::small)
        .font(Theme::Type::body, Weight::Medium)
        .padding(Theme::Space::medium, 0)
        .height(Theme::Size::liveSelector)
        .background(Theme::surface, Theme::Radius::medium)
        .border(either(open, Theme::borderStrong, Theme::border.onHover(Theme::muted.opacity(0.35))),
            either(open, 1.5, 1.0))
        .shadow(Theme::cardShadow, 3, 1);
}

} // namespace

View liveDropdownSelector(const LiveDropdownSelector &selector)
{
    // The state is made inside this function, and the selector is captured by copy because the
    // reference may be gone when it runs.
    return [selector] {
        const State<bool> open;
        return closedField(selector, open)
            .onClick([open] { open.toggle(); })
            .role(Role::ComboBox)
            .disabled(selector.disabled)
            .opacity(either(selector.disabled, 0.55, 1.0))
            .popover(open, optionList(selector, open));
    };
}
