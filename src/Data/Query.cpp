/*
 * Encodes each value as it is added and stores a finished name=value item, so that reading the
 * query only joins them; names go in as written.
 */
#include "Data/Query.h"

#include "Core/TextRules.h"

Query &Query::with(const char *name, const QString &value)
{
    // Dots are encoded too, because the client refuses a path with two in a row.
    return add(name, percentEncoded(value, "-_~"));
}

Query &Query::with(const char *name, qint64 value)
{
    return add(name, QString::number(value));
}

Query &Query::withIfPresent(const char *name, const std::optional<QString> &value)
{
    // No value adds no item, whereas an empty one adds "name=".
    return value ? with(name, *value) : *this;
}

Query &Query::withUnlessEmpty(const char *name, const QString &value)
{
    return value.isEmpty() ? *this : with(name, value);
}

Query &Query::withFullyEncoded(const char *name, const QString &value)
{
    // Even a hyphen is escaped here: "a-b" becomes "a%2Db".
    return add(name, percentEncoded(value));
}

Query &Query::add(const char *name, const QString &encodedValue)
{
    m_items.append(QString::fromLatin1(name) + '=' + encodedValue);
    return *this;
}
