/*
 * Writes the filter as a catalog request path, cutting long texts, dropping empty values and
 * escaping the rest.
 */
#include "Domain/StoryFilter.h"

#include "Core/TextRules.h"

#include <QMap>
#include <QStringList>

namespace {

constexpr qsizetype longestSearch = 120;
constexpr qsizetype longestCompany = 80;
constexpr int similarStoryCount = 3;

} // namespace

QString StoryFilter::path(qint64 offset) const
{
    // The map orders items by name, so the path does not depend on the order written here. A
    // negative offset becomes 0, and a limit is sent only with similarTo.
    const QMap<QString, QString> sortedItems{
        {"q", firstCharacters(q, longestSearch)},
        {"company", firstCharacters(company, longestCompany)},
        {"creator", creator},
        {"price", price},
        {"kind", kind},
        {"sort", sort},
        {"shelf", shelf},
        {"since", since},
        {"similar_to", similarTo},
        {"offset", QString::number(std::max<qint64>(offset, 0))},
        {"limit", similarTo.isEmpty() ? QString() : QString::number(similarStoryCount)},
    };
    QStringList query;
    for (const auto &[name, value] : sortedItems.asKeyValueRange()) {
        // Dots are left as they are here, so "a..b" becomes "a%2E%2Eb" only in the replacement
        // below.
        if (!value.isEmpty())
            query.append(name + '=' + percentEncoded(value, "-._~"));
    }
    // The client refuses a path with two dots in a row, wherever they stand.
    return "/api/stories/catalog?" + query.join('&').replace("..", "%2E%2E");
}
