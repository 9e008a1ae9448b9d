#pragma once

#include <QMap>
#include <QString>

/// The keyed texts of all languages. A file that is missing or malformed is passed over: every text has a fallback.
class LanguageTables {
public:
    using Table = QMap<QString, QString>;

    /// Reads <code>.json for each language, and lays InterviewStories.json over it, under "stories.".
    explicit LanguageTables(const QString &folder);

    /// The text in that language, else in English, else empty.
    QString text(const QString &code, const QString &key) const;

    /// By language code.
    const QMap<QString, Table> &all() const { return m_tables; }

private:
    QMap<QString, Table> m_tables;
};
