#pragma once

#include "Core/JsonReader.h"

namespace json {

/// Writes compact JSON text, in the order of the calls.
class Writer {
public:
    explicit Writer(Keys keys) : m_keys(keys) {}

    Keys keys() const { return m_keys; }
    const QByteArray &bytes() const { return m_bytes; }

    void null();
    void boolean(bool value);
    void integer(qint64 value);
    /// Throws Failure for an infinity or NaN, which JSON cannot hold.
    void number(double value);
    void string(QStringView value);
    void value(const JSONValue &value);

    void beginArray();
    void endArray();
    void beginObject();
    /// Starts a member under exactly this key.
    void key(std::string_view utf8);
    void endObject();

private:
    void beginValue();
    void appendQuoted(QByteArrayView utf8);

    QByteArray m_bytes;
    Keys m_keys;
};

} // namespace json
