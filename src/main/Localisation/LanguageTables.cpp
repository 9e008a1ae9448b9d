/*
 * Reads one JSON table for each language code, merges the story texts into it, and answers lookups
 * with English as the second choice.
 */
#include "Localisation/LanguageTables.h"

#include "Core/Json.h"
#include "Core/Literals.h"

#include <QFile>

namespace {

constexpr std::array tableCodes{"zh", "en", "ja", "ko", "es", "fr", "fil", "id"};

template <class T> std::optional<T> readResource(const QString &folder, const QString &name)
{
    QFile file(folder + u'/' + name + u".json"_s);
    return file.open(QIODevice::ReadOnly) ? json::tryDecode<T>(file.readAll()) : std::nullopt;
}

} // namespace

LanguageTables::LanguageTables(const QString &folder)
{
    using Overlay = QMap<QString, Table>;
    const Overlay overlay = readResource<Overlay>(folder, u"InterviewStories"_s).value_or(Overlay());
    for (const QString code : tableCodes) {
        std::optional<Table> table = readResource<Table>(folder, code);
        // Without a file of its own a language gets no table, even if the overlay has stories for
        // it.
        if (!table)
            continue;
        const Table stories = overlay.value(code);
        // An overlay key "a" becomes "stories.a" and replaces a text that the table already has
        // there.
        for (const auto &[key, text] : stories.asKeyValueRange())
            table->insert(u"stories."_s + key, text);
        m_tables.insert(code, *table);
    }
}

QString LanguageTables::text(const QString &code, const QString &key) const
{
    const QString found = m_tables.value(code).value(key);
    return found.isEmpty() ? m_tables.value(u"en"_s).value(key) : found;
}
