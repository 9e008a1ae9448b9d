#include "Services/Documents/Formats/PlainText.h"

#include <QString>
#include <QStringDecoder>

namespace {

bool isUtf16(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    return bytes.size() % 2 == 0 && QString(QStringDecoder(encoding)(bytes)).isValidUtf16();
}

/// The zero bytes of UTF-16 are mostly the high halves of ASCII characters.
QStringConverter::Encoding likelierByteOrder(QByteArrayView bytes)
{
    qsizetype zeros[2] = {};
    for (qsizetype index = 0; index < bytes.size(); ++index)
        zeros[index % 2] += bytes[index] == '\0';
    return zeros[0] > zeros[1] ? QStringConverter::Utf16BE : QStringConverter::Utf16LE;
}

std::optional<QStringConverter::Encoding> suspectedUtf16(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    // Nearly any bytes are valid UTF-16, so without a NUL one stray byte would turn a whole file to garbage.
    if (bytes.contains('\0') && !bytes.isValidUtf8())
        return likelierByteOrder(bytes);
    return std::nullopt;
}

} // namespace

QStringConverter::Encoding plainTextEncoding(QByteArrayView bytes)
{
    const auto suspected = suspectedUtf16(bytes);
    return suspected && isUtf16(bytes, *suspected) ? *suspected : QStringConverter::Utf8;
}

bool isBinary(QByteArrayView beginning)
{
    if (plainTextEncoding(beginning) != QStringConverter::Utf8)
        return false;
    // Text has no NULs, and few other control characters: tabs, line ends, form feeds and escapes apart.
    constexpr double mostControlShare = 0.1;
    qsizetype controls = 0;
    for (const char byte : beginning) {
        if (byte == '\0')
            return true;
        controls += uchar(byte) < 0x20 && !QByteArrayView("\t\n\r\f\x1b").contains(byte);
    }
    return controls > mostControlShare * double(beginning.size());
}
