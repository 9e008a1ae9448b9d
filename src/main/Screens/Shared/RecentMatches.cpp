#include "Screens/Shared/RecentMatches.h"

#include <algorithm>

QList<qsizetype> RecentMatches::find(
    const QString &query, int scope, qsizetype count, const std::function<bool(qsizetype position)> &matches)
{
    QList<qsizetype> positions;
    const auto same = std::ranges::find_if(
        m_searches, [&](const Search &search) { return search.scope == scope && search.query == query; });
    if (same != m_searches.end()) {
        positions = same->positions;
        m_searches.erase(same);
    } else {
        // The narrowest of the recent searches that this one narrows further, else all the items.
        const Search *wider = nullptr;
        for (const Search &search : m_searches) {
            if (search.scope == scope && query.contains(search.query)
                && (!wider || search.positions.size() < wider->positions.size()))
                wider = &search;
        }
        if (wider) {
            for (const qsizetype position : wider->positions) {
                if (matches(position))
                    positions.append(position);
            }
        } else {
            for (qsizetype position = 0; position < count; ++position) {
                if (matches(position))
                    positions.append(position);
            }
        }
    }
    m_searches.push_back({query, scope, positions});
    if (m_searches.size() > m_kept)
        m_searches.pop_front();
    return positions;
}
