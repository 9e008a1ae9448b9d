#pragma once

#include <QStringList>
#include <optional>

/// The query of a request: percent-encoded items, in the order in which they were added.
class Query {
public:
    Query &with(const char *name, const QString &value);
    Query &with(const char *name, qint64 value);
    /// An empty text is a value too.
    Query &withIfPresent(const char *name, const std::optional<QString> &value);
    Query &withUnlessEmpty(const char *name, const QString &value);
    /// Leaves only letters and digits unencoded, as for an id in a path.
    Query &withFullyEncoded(const char *name, const QString &value);

    QString text() const { return m_items.join('&'); }

private:
    Query &add(const char *name, const QString &encodedValue);

    QStringList m_items;
};
