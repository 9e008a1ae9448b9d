/*
 * Keeps the latest searches in a queue, so that find can reuse or narrow their matches; each find
 * ends in remember, which enters the query as the newest.
 */
#include "Screens/Shared/RecentMatches.h"

#include <algorithm>

const QList<qsizetype> *RecentMatches::taken(const QString &query, int scope)
{
    const auto same = std::ranges::find_if(
        m_searches, [&](const Search &search) { return search.scope == scope && search.query == query; });
    if (same == m_searches.end())
        return nullptr;
    // Moved out before the erase, which would otherwise leave the returned pointer dangling.
    m_taken = std::move(*same);
    m_searches.erase(same);
    return &m_taken.positions;
}

const QList<qsizetype> *RecentMatches::narrowestWithin(const QString &query, int scope) const
{
    const Search *wider = nullptr;
    for (const Search &search : m_searches) {
        // With "an" and "ann" kept, "anna" contains both and starts from the shorter list.
        if (search.scope == scope && query.contains(search.query)
            && (!wider || search.positions.size() < wider->positions.size()))
            wider = &search;
    }
    return wider ? &wider->positions : nullptr;
}

void RecentMatches::remember(const QString &query, int scope, const QList<qsizetype> &positions)
{
    // The positions passed in must be a copy, since this clears the list that taken returned.
    m_taken = {};
    m_searches.push_back({query, scope, positions});
    if (m_searches.size() > m_kept)
        m_searches.pop_front();
}
