#pragma once

#include <QList>
#include <QString>

#include <deque>

/// The positions of a list's items that its latest searches matched, so that typing goes on from them: a query that
/// holds one of theirs looks only among that one's matches, and one typed again, as a letter taken back leaves it,
/// looks nowhere. Besides the folded query, a search has a scope (a filter applied with it, 0 if none); it only goes on
/// from searches of the same scope. The matches hold for the items that they were found among: `forget` them whenever
/// the items or what is searched in them change.
class RecentMatches {
public:
    explicit RecentMatches(size_t kept = 8) : m_kept(kept) {}

    /// The positions, in order, among `count` items, of those that `matches(position)` admits for the folded `query`
    /// in `scope`. `matches` must depend on nothing but the item, the query and the scope.
    template <typename Matches>
    QList<qsizetype> find(const QString &query, int scope, qsizetype count, const Matches &matches)
    {
        QList<qsizetype> positions;
        if (const QList<qsizetype> *listed = taken(query, scope)) {
            positions = *listed;
        } else if (const QList<qsizetype> *wider = narrowestWithin(query, scope)) {
            for (const qsizetype position : *wider) {
                if (matches(position))
                    positions.append(position);
            }
        } else {
            for (qsizetype position = 0; position < count; ++position) {
                if (matches(position))
                    positions.append(position);
            }
        }
        remember(query, scope, positions);
        return positions;
    }
    void forget() { m_searches.clear(); }

private:
    struct Search {
        QString query;
        int scope = 0;
        QList<qsizetype> positions;
    };
    /// What a search of this very query listed, if it is among the recent ones, which it then leaves.
    const QList<qsizetype> *taken(const QString &query, int scope);
    /// What the narrowest of the recent searches that this query narrows further listed, if any did.
    const QList<qsizetype> *narrowestWithin(const QString &query, int scope) const;
    void remember(const QString &query, int scope, const QList<qsizetype> &positions);

    size_t m_kept;
    /// The latest last.
    std::deque<Search> m_searches;
    /// A search listed again, between `taken` and `remember`.
    Search m_taken;
};
