#pragma once

#include "Design/Kit/View.h"

#include <QMargins>

// Controls that pick one of several options by id. `choice` adapts an enumeration or a number to them.

namespace ui {

/// The one record of a choice, for pickers, menus of choices and popover lists alike.
struct Option {
    QString id;
    Phrase label;
    /// A symbol, shown by section bars and segmented controls.
    QString icon{};
    /// A name of the icon set, which takes the symbol's place.
    QString iconly{};
    /// A second line, shown by the lists that have room for one; empty for none.
    Phrase detail{};
};

using Options = Bound<QList<Option>>;

/// The id of the option that stands for an enumerator or a number.
template <typename T> QString optionId(T value)
{
    return QString::number(static_cast<qint64>(value));
}

template <typename T> Binding<QString> choice(Binding<T> value)
{
    return {[value] { return optionId(value()); },
        [value](const QString &id) { value.set(static_cast<T>(id.toLongLong())); }};
}

template <typename T> Binding<QString> choice(QProperty<T> &value)
{
    return choice(Binding<T>(value));
}

/// The options for `choice`: one per value, titled by the phrase `title(value)`.
template <typename T, typename Title>
    requires std::same_as<std::invoke_result_t<const Title &, T>, Phrase>
QList<Option> optionsOf(std::initializer_list<T> values, Title title)
{
    QList<Option> options;
    for (const T &value : values)
        options.append({optionId(value), title(value)});
    return options;
}

/// Pill-shaped tabs for the sections of a page. While `iconsOnly`, the tabs that have an icon show it alone, with their
/// words as a tooltip, and only the chosen one keeps its words too: for a bar that the page has no room for.
View sectionBar(Options tabs, Binding<QString> selection, bool compact = false, Flag iconsOnly = false);
/// A page's row of section bars that drops its words rather than scroll: while the room, less `margins`, is narrower
/// than the bars are with their words, `bars` is described with `iconsOnly` set. That width is measured while the words
/// show, once for each language and each `layout` (say, which second bar is in the row). The row still scrolls where
/// even the icons have no room.
View fittingSectionBars(
    std::function<View(const Flag &iconsOnly)> bars, QMargins margins = {}, Text layout = QString());
/// One section bar, as `fittingSectionBars` fits it.
View fittingSectionBar(Options tabs, Binding<QString> selection, QMargins margins = {});
/// A second level of tabs, inset like the page's content.
View inlineSubTabs(Options tabs, Binding<QString> selection);
/// Equal segments across the width offered.
View segmented(Options options, Binding<QString> selection);
/// A pop-up button across the width offered.
View picker(Options options, Binding<QString> selection);
/// The height of a compact filter menu, and of the search fields and toggles that stand in a row with one.
inline constexpr int compactControlHeight = 28;
/// A drop-down of that height for the value of a filter, across the width offered.
View compactFilterMenu(Options options, Binding<QString> selection);

/// The content of a popover that lists what can be chosen or done.
View popoverList(Views entries);
/// One of its entries: lit under the pointer, and for good while `selected`. Give it its action with `.onClick`.
View popoverEntry(View content, Flag selected = false);

} // namespace ui
