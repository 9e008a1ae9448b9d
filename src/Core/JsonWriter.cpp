/*
 * Appends JSON text to one byte buffer as the calls come in. Each scalar, container start and key
 * first passes through `beginValue`, which works out from the buffer's last byte whether a comma
 * is due, so no nesting is tracked and callers must pair begins with ends themselves.
 */
#include "Core/JsonWriter.h"

#include "Core/Literals.h"

#include <QLocale>

#include <cmath>

namespace json {

void Writer::null()
{
    beginValue();
    m_bytes += "null";
}

void Writer::boolean(bool value)
{
    beginValue();
    m_bytes += value ? "true" : "false";
}

void Writer::integer(qint64 value)
{
    beginValue();
    m_bytes += QByteArray::number(value);
}

void Writer::number(double value)
{
    // Checked before anything is appended, so a refused number leaves the buffer as it was.
    if (!std::isfinite(value))
        throw Failure(u"A number is out of range."_s);
    // Up to 2^53 a double holds every whole number exactly: 3.0 becomes "3". `integer` begins the
    // value itself, so beginning it here too would write a second comma.
    if (value == std::trunc(value) && std::abs(value) <= 0x1p53) {
        integer(static_cast<qint64>(value));
        return;
    }
    beginValue();
    m_bytes += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

void Writer::string(QStringView value)
{
    beginValue();
    appendQuoted(value.toUtf8());
}

void Writer::value(const JSONValue &value)
{
    if (const auto *members = value.object()) {
        beginObject();
        for (const auto &[name, member] : members->asKeyValueRange()) {
            key(name.toStdString());
            this->value(member);
        }
        endObject();
    } else if (const auto *elements = value.array()) {
        beginArray();
        for (const JSONValue &element : *elements)
            this->value(element);
        endArray();
    } else if (const auto text = value.string()) {
        string(*text);
    } else if (const auto amount = value.number()) {
        number(*amount);
    } else if (const auto flag = value.boolean()) {
        boolean(*flag);
    } else {
        null();
    }
}

void Writer::beginArray()
{
    beginValue();
    m_bytes += '[';
}

void Writer::endArray()
{
    m_bytes += ']';
}

void Writer::beginObject()
{
    beginValue();
    m_bytes += '{';
}

void Writer::key(std::string_view utf8)
{
    beginValue();
    appendQuoted(QByteArrayView(utf8.data(), std::ssize(utf8)));
    m_bytes += ':';
}

void Writer::endObject()
{
    m_bytes += '}';
}

void Writer::beginValue()
{
    // A text ending in a bracket cannot mislead this, since its closing quote comes last. After
    // "[1" a comma is due; after "[" or a key's colon none is.
    if (!m_bytes.isEmpty() && !QByteArrayView("[{:").contains(m_bytes.back()))
        m_bytes += ',';
}

void Writer::appendQuoted(QByteArrayView utf8)
{
    m_bytes += '"';
    for (const char byte : utf8) {
        if (byte == '"' || byte == '\\')
            m_bytes.append('\\').append(byte);
        else if (byte == '\n')
            m_bytes += "\\n";
        else if (static_cast<uchar>(byte) < ' ')
            m_bytes += "\\u00" + QByteArray(1, byte).toHex();
        else
            m_bytes += byte;
    }
    m_bytes += '"';
}

} // namespace json
