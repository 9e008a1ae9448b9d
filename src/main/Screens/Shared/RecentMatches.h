#pragma once

#include <QList>
#include <QString>

#include <deque>
#include <functional>

/// The positions of a list's items that its latest searches matched, so that typing goes on from them: a query that
/// holds one of theirs looks only among that one's matches, and one typed again, as a letter taken back leaves it,
/// looks nowhere. Besides the folded query, a search has a scope (a filter applied with it, 0 if none); it only goes on
/// from searches of the same scope. The matches hold for the items that they were found among: `forget` them whenever
/// the items or what is searched in them change.
class RecentMatches {
public:
    explicit RecentMatches(size_t kept = 8) : m_kept(kept) {}

    /// The positions, in order, among `count` items, of those that `matches` admits for the folded `query` in `scope`.
    /// `matches` must depend on nothing but the item, the query and the scope.
    QList<qsizetype> find(
        const QString &query, int scope, qsizetype count, const std::function<bool(qsizetype position)> &matches);
    void forget() { m_searches.clear(); }

private:
    struct Search {
        QString query;
        int scope = 0;
        QList<qsizetype> positions;
    };
    size_t m_kept;
    /// The latest last.
    std::deque<Search> m_searches;
};
