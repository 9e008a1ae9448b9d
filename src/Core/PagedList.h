#pragma once

#include "Core/Activity.h"
#include "Core/Completion.h"
#include "Core/Concurrency.h"
#include "Core/KeyedStore.h"
#include "Core/TaskSlot.h"

#include <functional>
#include <memory>
#include <tuple>
#include <variant>

/// One page of a list, whatever shape the service gave it.
template <class Item> struct ListPage {
    QList<Item> items;
    /// Where the next page starts; absent after the last.
    std::optional<qint64> nextOffset;
    /// How many match in all, for a list that pages by what it shows: the next page then starts after the items
    /// listed, whatever the page says of itself, and there is one while fewer are listed.
    std::optional<qint64> total;
};

template <class Page> using PageItem = typename decltype(Page::items)::value_type;

/// `start + count`, or nothing where the numbers of a page run past what a `qint64` holds: no page follows that one.
inline std::optional<qint64> offsetAfter(qint64 start, qint64 count)
{
    qint64 next = 0;
    return __builtin_add_overflow(start, count, &next) ? std::nullopt : std::optional(next);
}

// The shapes of the service's pages, each made a `ListPage` for a `PagedList`'s fetch.

/// A page that tells how many match in all (`total`). Where it says it starts (`offset`) is not believed: the next
/// page is asked for after the items listed, which a page that repeats one or misstates its place cannot upset.
template <class Page> Task<ListPage<PageItem<Page>>> byTotal(Task<Page> request)
{
    Page page = co_await request;
    co_return ListPage<PageItem<Page>>{.items = std::move(page.items), .nextOffset = std::nullopt, .total = page.total};
}

/// A page that tells where the next one starts (`next_offset`), and nothing after the last.
template <class Page> Task<ListPage<PageItem<Page>>> byNextOffset(Task<Page> request)
{
    Page page = co_await request;
    co_return ListPage<PageItem<Page>>{std::move(page.items), page.nextOffset};
}

/// A page that tells only whether there are `more`. The next starts after its items and those that it `skipped`.
template <class Page> Task<ListPage<PageItem<Page>>> byMore(Task<Page> request, qint64 offset)
{
    Page page = co_await request;
    const std::optional<qint64> afterItems = offsetAfter(offset, page.items.size());
    const std::optional<qint64> next = afterItems ? offsetAfter(*afterItems, page.skipped.value_or(0)) : std::nullopt;
    co_return ListPage<PageItem<Page>>{std::move(page.items), page.more ? next : std::nullopt};
}

/// A list that comes whole.
template <class Item> Task<ListPage<Item>> unpaged(Task<QList<Item>> request)
{
    co_return ListPage<Item>{co_await request, std::nullopt};
}

/// A list that loads a page at a time, for a query (a search, a filter) or for none (`std::monostate`).
///
/// `reset` supersedes every earlier load, whose replies and failures are then dropped. `loadMore` is ignored while a
/// load runs, and asks for the next page with the query that produced the list shown, not the one being typed. Pages
/// are joined by id in `store`, which the reply of a save can patch without a reload. Declare it after whatever its
/// fetch reads, among the model's task slots.
///
/// ```
/// PagedList<MarketJob, MarketQuery> market{[this](MarketQuery query, qint64 offset) {
///     return byTotal(app.api.repository.marketJobs(query.search, query.filters, offset));
/// }};
/// ```
template <class Item, class Query = std::monostate, class Key = ById> class PagedList {
public:
    using Fetch = std::function<Task<ListPage<Item>>(Query query, qint64 offset)>;

    explicit PagedList(Fetch fetch) : m_fetch(std::move(fetch)) {}
    PagedList(const PagedList &) = delete;
    PagedList &operator=(const PagedList &) = delete;

    KeyedStore<Item, Key> store;
    /// The first page of a reset is on its way.
    QProperty<bool> loading{false};
    /// A further page is on its way.
    QProperty<bool> loadingMore{false};
    /// Why the last load failed; empty once another begins.
    QProperty<Phrase> error;

    const QProperty<QList<Item>> &items() const { return store.items; }
    bool isEmpty() const { return store.items.value().isEmpty(); }
    /// Nothing is listed because nothing was found: no first page is on its way and no load failed. What a failed load
    /// leaves empty is not an empty list, and its banner says why.
    bool foundNothing() const { return isEmpty() && !loading.value() && error.value().isEmpty(); }
    /// Nothing is listed yet, and the first page is on its way: the one state in which a list shows its spinner. A list
    /// that has items and loads again is not waiting, even where a search or a filter shows none of them.
    bool waitsForFirstPage() const { return isEmpty() && loading.value(); }
    /// There is a further page to ask for.
    bool hasMore() const { return nextOffset().has_value(); }
    /// The query of the list shown.
    const Query &query() const { return m_shownQuery; }

    void reset(Query query = {})
    {
        ++m_generation;
        store.beginReload();
        error = Phrase();
        m_load.start(load(std::move(query), 0, m_generation, true));
    }

    /// Asks for the first page for `query` as `reset` does, superseding every earlier load, but shows nothing yet: the
    /// step that it gives lists the page, or tells why it failed, unless another load has begun since. Until that
    /// step has run or been dropped the list is `loading`; dropped, it writes nothing. For loads of several lists that
    /// are shown together or not at all (`resetTogether`).
    Task<std::function<void()>> prepareReset(Query query = {})
    {
        m_load.cancel();
        const quint64 generation = ++m_generation;
        store.beginReload();
        error = Phrase();
        const auto busy = std::make_shared<BusyScope>(loading);
        try {
            ListPage<Item> page = co_await m_fetch(query, 0);
            co_return [this, generation, busy, query = std::move(query), page = std::move(page)]() mutable {
                if (generation == m_generation)
                    show(std::move(query), 0, std::move(page), true);
            };
        } catch (const std::exception &failure) {
            co_return [this, generation, busy, message = phraseOf(failure)] {
                if (generation == m_generation)
                    fail(message, true, true);
            };
        } catch (const Cancelled &) {
            // No reply will end the reload that began here.
            if (generation == m_generation)
                store.endReload();
            throw;
        }
    }

    void loadMore()
    {
        if (m_load.isRunning() || !hasMore())
            return;
        error = Phrase();
        m_load.start(load(m_shownQuery, *nextOffset(), m_generation, false));
    }

    /// Loads the first page again with the query shown, for a poll: nothing while another load runs, and a failure
    /// leaves the list and `error` as they stand. `firstPage()` returns once it has come.
    void refresh()
    {
        if (m_load.isRunning())
            return;
        ++m_generation;
        store.beginReload();
        m_load.start(load(m_shownQuery, 0, m_generation, true, false));
    }

    /// Returns once the first page of the latest reset has come or failed, and no other is on its way.
    Task<> firstPage() { return cleared(loading); }

    /// Empties the list and drops the load under way, if any, so that nothing of the old list can be asked for more.
    void clear()
    {
        cancel();
        m_nextOffset = std::nullopt;
        m_total = std::nullopt;
        store.items = QList<Item>();
        error = Phrase();
    }

    /// Drops the load under way, if any; what is listed stays.
    void cancel()
    {
        ++m_generation;
        store.endReload();
        m_load.cancel();
    }

private:
    std::optional<qint64> nextOffset() const
    {
        if (const std::optional<qint64> total = m_total.value()) {
            const qint64 listed = store.items.value().size();
            return listed < *total ? std::optional(listed) : std::nullopt;
        }
        return m_nextOffset.value();
    }

    Task<> load(Query query, qint64 offset, quint64 generation, bool isReset, bool reportsFailure = true)
    {
        const BusyScope busy(isReset ? loading : loadingMore);
        try {
            ListPage<Item> page = co_await m_fetch(query, offset);
            if (generation == m_generation)
                show(std::move(query), offset, std::move(page), isReset);
        } catch (const std::exception &failure) {
            if (generation == m_generation)
                fail(phraseOf(failure), isReset, reportsFailure);
        }
    }

    void show(Query query, qint64 offset, ListPage<Item> page, bool isReset)
    {
        // A next offset that does not move on would ask for the same page for ever.
        const bool movesOn = page.nextOffset && *page.nextOffset > offset;
        if (isReset) {
            m_shownQuery = std::move(query);
            store.replaceAll(page.items);
        } else {
            store.append(page.items);
        }
        m_nextOffset = movesOn ? page.nextOffset : std::nullopt;
        m_total = page.total;
    }

    void fail(const Phrase &message, bool isReset, bool reports)
    {
        if (isReset)
            store.endReload();
        if (reports)
            error = message;
    }

    const Fetch m_fetch;
    QProperty<std::optional<qint64>> m_nextOffset;
    QProperty<std::optional<qint64>> m_total;
    Query m_shownQuery{};
    quint64 m_generation = 0;
    TaskSlot m_load;
};

/// Loads the first page of each list as one load: all are asked for at once, and none is shown until every one has
/// come or failed: a load cancelled before its end, as a newer one in its task slot cancels it, writes nothing to any
/// of them, however much of it had come. A list whose page failed keeps what it listed, with its `error`; one that
/// another load has reset meanwhile shows that load's page instead.
template <class... Lists> Task<> resetTogether(Lists &...lists)
{
    const auto shows = co_await whenAll(lists.prepareReset()...);
    std::apply([](const auto &...show) { (show(), ...); }, shows);
}
