#pragma once

#include "Core/PagedList.h"
#include "Design/Kit/View.h"

struct LoadMoreOptions {
    /// The words of the button; "Load More" when empty.
    ui::Text title{};
    /// Shown only while this holds too.
    ui::Flag shown = true;
    /// Asks for the next page; the list's own `loadMore` when empty.
    ui::Action more{};
};

/// The button under a paged list that asks for its next page: there while the list has one, and "Loading…" while a
/// page is on its way.
ui::View loadMoreButton(ui::Flag shown, ui::Flag loading, ui::Action more, ui::Text title);

template <class Item, class Query, class Key>
ui::View loadMoreFooter(PagedList<Item, Query, Key> &list, LoadMoreOptions options = {})
{
    const ui::Flag shown = [&list, shown = std::move(options.shown)] { return list.hasMore() && shown(); };
    const ui::Flag loading = [&list] { return list.loading.value() || list.loadingMore.value(); };
    ui::Action more = options.more ? std::move(options.more) : ui::Action([&list] { list.loadMore(); });
    return loadMoreButton(shown, loading, std::move(more), std::move(options.title));
}
