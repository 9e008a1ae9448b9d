#pragma once

#include "Design/Kit/Conditions.h"
#include "Design/Kit/Lists.h"

namespace ui {

/// The grids of cards that lists use, by the widths of their cards.
namespace Grids {
inline constexpr Columns dense{.minWidth = Theme::Size::denseCard, .maxWidth = Theme::Size::denseCardMost};
inline constexpr Columns standard{.minWidth = Theme::Size::card, .maxWidth = Theme::Size::cardMost};
inline constexpr Columns reader{.minWidth = Theme::Size::readerCard, .maxWidth = Theme::Size::cardMost};
inline constexpr Columns wide{.minWidth = Theme::Size::wideCard, .maxWidth = Theme::Size::wideCardMost};
} // namespace Grids

struct ListDetailOptions {
    /// The width of the list while the detail stands beside it.
    int columnWidth = Theme::Size::column;
    /// The cards' widths while the list has the whole width; beside the detail they make one column.
    Columns grid = Grids::reader;
    ListOptions list{.spacing = Theme::Space::medium,
        .padding = {Theme::Space::section, Theme::Space::section, Theme::Space::section, Theme::Space::section}};
    /// Behind the list while it is a column.
    Color columnBackground = Theme::clear;
    /// Stands above the list, in its column, and stays in place while the list scrolls: a search field, say. It is
    /// inset as the cards are, so that its edges line up with theirs; it brings only its margins above and below.
    View header{};
    /// False for a header that spans the column and sets its own side margins, as a banner over the list does.
    bool insetsHeader = true;
    /// Stands in the list's place, under the header, while `showsPlaceholder` holds: a spinner while the first page
    /// loads, or an empty state. It is the list's own (`ListOptions::placeholder`), given here for short.
    View placeholder{};
    Flag showsPlaceholder = false;
};

/// A list of cards on the adaptive grid, which narrows to a column beside `detail` while `showsDetail` holds. It is
/// one grid throughout, so its scroll position and its rows stay as the detail comes and goes. Describe the cards with
/// `selectableCard`.
///
/// ```
/// listDetail(model->jobs.items(), [=](Live<Job> job) { return jobCard(model, job); },
///     [=] { return model->selectedJobID.value().has_value(); }, [=] { return jobDetail(model); },
///     {.columnWidth = 344, .grid = {.minWidth = 320, .maxWidth = 460}})
/// ```
template <typename Source, typename Describe, typename Key = ById>
View listDetail(
    const Source &items, Describe describe, Flag showsDetail, View detail, ListDetailOptions options = {}, Key key = {})
{
    const int width = options.columnWidth;
    const QMargins inset = options.list.padding;
    const View header = options.header.isEmpty() || !options.insetsHeader
        ? options.header
        : options.header.padding(inset.left(), 0, inset.right(), 0);
    if (!options.placeholder.isEmpty()) {
        options.list.placeholder = options.placeholder;
        options.list.showsPlaceholder = options.showsPlaceholder;
    }
    const View grid = lazyGrid(items, std::move(describe), options.grid, std::move(options.list), key);
    const View list = column({header, grid.fill()})
                          .frame([showsDetail, width] {
                              if (showsDetail())
                                  return Frame{.minWidth = width, .maxWidth = width, .maxHeight = unbounded};
                              return Frame{.maxWidth = unbounded, .maxHeight = unbounded};
                          })
                          .background(either(showsDetail, options.columnBackground, Theme::clear));
    const View beside = row({divider(), detail.fill()});
    return row({list, when(showsDetail, beside.fill())});
}

} // namespace ui
