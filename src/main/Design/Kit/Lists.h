#pragma once

#include "Design/Kit/Rows.h"
#include "Design/Kit/Scrolling.h"
#include "Design/Kit/Stacks.h"

// Keyed lists. `items` is a list, or a property or lambda that gives one. `describe` takes either `const T &`, and
// its row is rebuilt when the item changes, or `Live<T>`, and its row stays and follows the item; a lazy list may hand
// such a row another item as it scrolls (`ListOptions::handsRowsOn`).

namespace ui {

struct ListOptions {
    int spacing = 0;
    QMargins padding{};
    /// The rows and their padding are no wider than this, and centred.
    int maxWidth = unbounded;
    /// These scroll with the rows.
    View header{};
    View footer{};
    ScrollOptions scroll{};
    /// Where the rows follow their items (`Live<T>`), a row that a scroll takes out of reach is handed the item of one
    /// that comes, rather than being deleted and another built and shown. False for rows that keep something of their
    /// own that their item does not give back, such as a selection in their text.
    bool handsRowsOn = true;
    /// Stands in the rows' place while `showsPlaceholder` holds: a spinner while the first page loads, or the empty
    /// state (whose `failure` clears it beside the banner of a failed load). It fills the list; under a header it
    /// follows the header, which keeps its state.
    View placeholder{};
    Flag showsPlaceholder = false;
};

namespace detail {
View forEach(RowsFactory rows);
View lazyGrid(RowsFactory rows, Columns columns, ListOptions options);
} // namespace detail

/// One view per item, as children of the stack, flow or grid around it.
template <typename Source, typename Describe, typename Key = ById>
View forEach(const Source &items, Describe describe, Key key = {})
{
    return detail::forEach(detail::rowsOf(items, key, describe));
}

/// A scrolling column that builds only the rows in sight. Rows may differ in height and change it.
template <typename Source, typename Describe, typename Key = ById>
View lazyList(const Source &items, Describe describe, ListOptions options = {}, Key key = {})
{
    return detail::lazyGrid(detail::rowsOf(items, key, describe), {.count = 1}, std::move(options));
}

/// A scrolling grid that builds only the cards in sight.
template <typename Source, typename Describe, typename Key = ById>
View lazyGrid(const Source &items, Describe describe, Columns columns, ListOptions options = {}, Key key = {})
{
    return detail::lazyGrid(detail::rowsOf(items, key, describe), columns, std::move(options));
}

} // namespace ui
