/*
 * Builds tabs, segments and drop-downs over a bound list of options and one string binding that
 * holds the chosen id. A click writes an option's id to that binding, and highlights, labels and
 * check marks are read back from it, so the selection is stored in one place. Tabs and segments
 * share one wrapper for clicking, the picker and the filter menu share one drop-down. The fitting
 * bars also record how wide they are with words, to decide when to drop them.
 */
#include "Design/Controls/Choices.h"

#include "Design/Engine/Presentation.h"
#include "Design/Kit/Conditions.h"
#include "Design/Kit/Content.h"
#include "Design/Kit/Lists.h"
#include "Design/Kit/Menus.h"
#include "Design/Kit/Scrolling.h"
#include "Design/Kit/Stacks.h"

#include <QHash>

namespace ui {
namespace {

// The ids are compared at each read, so the mark also moves when the selection is changed from
// elsewhere. Options with the same id would be marked together, which is why ids have to be unique
// within a list.
Flag isChosen(const Live<Option> &option, const Binding<QString> &selection)
{
    return [=] { return option->id == selection(); };
}

View choosing(const View &view, const Live<Option> &option, const Binding<QString> &selection)
{
    return view.onClick([=] { selection.set(option->id); }).role(Role::Tab).selected(isChosen(option, selection));
}

// The order of the cases decides: an option with both names shows its `iconly` glyph, and the
// symbol is used only when that name is empty. With neither, no case holds.
View optionIcon(const Live<Option> &option, double glyphSize, double symbolSize)
{
    return firstOf({
        {notEmpty(option[&Option::iconly]), glyph(option[&Option::iconly], glyphSize)},
        {notEmpty(option[&Option::icon]), icon(option[&Option::icon]).font(symbolSize, Weight::Medium)},
    });
}

View sectionTab(const Live<Option> &tab, const Binding<QString> &selection, bool compact, const Flag &iconsOnly)
{
    const Flag chosen = isChosen(tab, selection);
    // A tab without any icon keeps its words even in a bar of icons, since it would otherwise be
    // blank.
    const Flag worded = [=] { return chosen() || !iconsOnly() || (tab->icon.isEmpty() && tab->iconly.isEmpty()); };
    // The tooltip is empty while the words show, so it never repeats them. The accessible name is
    // the label in both states, so a tab reduced to its icon can still be told apart.
    const View pill =
        row({optionIcon(tab, compact ? 13.5 : 15, compact ? 11 : 11.5), when(worded, label(tab[&Option::label]))})
            .spacing(compact ? Theme::Space::tight : Theme::Space::snug)
            .font(compact ? 12.5 : 13, either(chosen, Weight::Semibold, Weight::Medium))
            .lineLimit(1)
            .color(either(chosen, Theme::accentInk, Theme::muted.onHover(Theme::ink.opacity(0.85))))
            .padding(compact ? Theme::Space::control : Theme::Space::medium,
                compact ? Theme::Space::tight : Theme::Space::snug)
            .background(either(chosen, Theme::selectedNav, Theme::clear.onHover(Theme::subtle.opacity(0.75))), capsule)
            .accessibleName(tab[&Option::label])
            .help([=] { return worded() ? QString() : tab->label(); });
    return choosing(pill, tab, selection);
}

// Only the chosen segment paints a surface and a shadow; the others stay clear, so the bar's own
// background shows through them.
View segment(const Live<Option> &option, const Binding<QString> &selection)
{
    const Flag chosen = isChosen(option, selection);
    const View face = row({optionIcon(option, 14, 11.5), label(option[&Option::label])})
                          .spacing(Theme::Space::tight)
                          .font(Theme::Type::small, either(chosen, Weight::Semibold, Weight::Medium))
                          .lineLimit(1)
                          .color(either(chosen, Theme::ink, Theme::muted.onHover(Theme::ink)))
                          .padding(Theme::Space::snug, 0)
                          .fillWidth(Align::Center)
                          .minHeight(28)
                          .background(either(chosen, Theme::surface, Theme::clear), Theme::Radius::control)
                          .shadow(either(chosen, Theme::cardShadow.opacity(2), Theme::clear), 2, 1);
    return choosing(face, option, selection);
}

/// The label of the chosen option.
Text chosenLabel(const Options &options, const Binding<QString> &selection, bool fallsBackToFirst)
{
    // With the options "a" and "b" and a selection of "c", the result is the label of "a" if
    // `fallsBackToFirst`, or else an empty string; the selection itself is not changed. `value(0)`
    // gives a default option for an empty list, where indexing would be out of bounds.
    return [=] {
        const QList<Option> all = options();
        const auto found = std::ranges::find(all, selection(), &Option::id);
        return found != all.end() ? found->label() : (fallsBackToFirst ? all.value(0).label() : QString());
    };
}

/// Dresses `face` as a field that opens the options below it, in a list at least as wide as itself.
View dropDown(const View &face, const Options &options, const Binding<QString> &selection, Color restingBorder)
{
    return [=] {
        const State<bool> open;
        const State<QSize> size;
        // The list is described from the current options and selection, so its check marks follow
        // both. Each action captures a copy of its option, because the list returned by
        // `options()` is gone by the time of a click.
        const View list = [=] {
            QList<MenuItem> items;
            for (const Option &option : options()) {
                items.append({.title = option.label,
                    .action = [=] { selection.set(option.id); },
                    .checked = option.id == selection()});
            }
            // The width comes from `size`, which the face below fills in through `readSize`. The
            // callback lets the rows close the popover by way of `open`.
            return menuRows(items, [open] { open.set(false); }, size->width());
        };
        return face.background(Theme::surface, Theme::Radius::control)
            .border(either(open, Theme::borderStrong, restingBorder.onHover(Theme::muted.opacity(0.35))))
            .onClick([open] { open.toggle(); })
            .role(Role::ComboBox)
            .readSize(size)
            .popover(open, list);
    };
}

} // namespace

View sectionBar(Options tabs, Binding<QString> selection, bool compact, Flag iconsOnly)
{
    return row({forEach(tabs, [=](Live<Option> tab) {
        return sectionTab(tab, selection, compact, iconsOnly);
    })}).spacing(compact ? Theme::Space::nudge : Theme::Space::tight);
}

View fittingSectionBars(std::function<View(const Flag &iconsOnly)> bars, QMargins margins, Text layout)
{
    return [=] {
        // The words need a different width in each language and each layout, so both go into the
        // key. A width measured for one is then not taken for the other after a switch.
        const auto measured = [layout] { return u"%1 %2"_s.arg(isChineseInterface()).arg(layout()); };
        const State<QHash<QString, int>> wordedWidths;
        const State<QSize> room;
        const int inset = margins.left() + margins.right();
        // A zero means not measured yet, for the bars or for the room, and the words stay so that
        // they can be measured. With bars of 600 and side margins of 20 each, a room of 639 drops
        // the words and one of 640 keeps them.
        const Flag iconsOnly = [=] {
            const int worded = wordedWidths().value(measured(), 0);
            return worded > 0 && room().width() > 0 && room().width() < worded + inset;
        };
        // While only icons show, the size is that of the short bars. Storing it would make the
        // words seem to fit, bring them back, and drop them again at the next measurement.
        const View measuredBars = bars(iconsOnly).onSize([=](QSize size) {
            if (iconsOnly())
                return;
            // A changed copy is set as a whole, so the widths of the other languages and layouts
            // are kept.
            QHash<QString, int> widths = wordedWidths();
            widths.insert(measured(), size.width());
            wordedWidths.set(widths);
        });
        // The room is read on the scroller, outside the padding, which is why `iconsOnly` adds the
        // margins to the width of the bars.
        return horizontalScroll(measuredBars.padding(margins.left(), margins.top(), margins.right(), margins.bottom()))
            .readSize(room);
    };
}

View fittingSectionBar(Options tabs, Binding<QString> selection, QMargins margins)
{
    // The bar keeps a fixed width because its measured size is taken as what the words need, not
    // as the room on offer.
    return fittingSectionBars(
        [=](const Flag &iconsOnly) { return sectionBar(tabs, selection, false, iconsOnly).fixedWidth(); }, margins);
}

// The spacer takes up what the tabs leave over, so they keep to the start of the row.
View inlineSubTabs(Options tabs, Binding<QString> selection)
{
    return row({sectionBar(std::move(tabs), std::move(selection), true), spacer()})
        .padding(Theme::Space::page, Theme::Space::snug);
}

View segmented(Options options, Binding<QString> selection)
{
    return row({forEach(options, [=](Live<Option> option) { return segment(option, selection); })})
        .spacing(Theme::Space::tight)
        .padding(Theme::Space::nudge)
        .background(Theme::subtle, Theme::Radius::medium);
}

View picker(Options options, Binding<QString> selection)
{
    // The face passes false for the fallback, so a selection that matches no option leaves the
    // field without words.
    const View face =
        row({
                label(chosenLabel(options, selection, false)).lineLimit(1).color(Theme::ink),
                spacer(Theme::Space::snug),
                icon("chevron.up.chevron.down").font(Theme::Type::tiny, Weight::Semibold).color(Theme::muted),
            })
            .padding(Theme::Space::control, 0, Theme::Space::small, 0)
            .height(30);
    return dropDown(face, options, selection, Theme::borderStrong.opacity(0.62));
}

View compactFilterMenu(Options options, Binding<QString> selection)
{
    // A filter passes true instead, so an unknown id reads as the first option.
    const View face = row({
                              label(chosenLabel(options, selection, true))
                                  .font(Theme::Type::small, Weight::Medium)
                                  .lineLimit(1)
                                  .color(Theme::ink),
                              icon("chevron.down").font(Theme::Type::micro, Weight::Semibold).color(Theme::muted),
                          })
                          .spacing(Theme::Space::tight)
                          .padding(Theme::Space::small, 0)
                          .height(compactControlHeight)
                          .fillWidth(Align::Center);
    return dropDown(face, options, selection, Theme::border);
}

View popoverList(Views entries)
{
    return column(std::move(entries)).spacing(Theme::Space::nudge).padding(Theme::Space::snug).role(Role::Menu);
}

View popoverEntry(View content, Flag selected)
{
    // One colour serves both the hover and the selected state, so an entry that is selected does
    // not change under the pointer.
    const Color highlight = Theme::subtle.opacity(0.85);
    return content.padding(Theme::Space::control, Theme::Space::snug)
        .fillWidth()
        .background(either(selected, highlight, Theme::clear.onHover(highlight)), Theme::Radius::control)
        .onClick({})
        .role(Role::MenuItem)
        .selected(selected);
}

} // namespace ui
