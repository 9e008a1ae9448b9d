/*
 * Decodes bytes of a numbered code page, either as a whole or with each character kept at the
 * position of its first byte. The second way decodes the whole first and uses that where its
 * characters can be matched to bytes, and otherwise goes character by character. isLeadByte and
 * isTrailByte decide in both cases what counts as a pair.
 */
#include "Services/Documents/Formats/CodePage.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

// Most pages go by "windows-" and their number; the cases listed need a name of their own.
QByteArray encodingName(int codePage)
{
    switch (codePage) {
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 10000:
        return "macintosh";
    case 28591:
        return "ISO-8859-1";
    case 54936:
        return "GB18030";
    case 65001:
        return "UTF-8";
    default:
        return "windows-" + QByteArray::number(codePage);
    }
}

} // namespace

QString decodeCodePage(QByteArrayView bytes, int codePage)
{
    const QLatin1StringView latin1(bytes);
    // Plain ASCII needs no decoder, so it reads the same even where the page is unknown.
    if (std::all_of(bytes.begin(), bytes.end(), [](uchar byte) { return byte < 0x80; }))
        return latin1;
    QStringDecoder decoder(encodingName(codePage).constData(), QStringDecoder::Flag::Stateless);
    return decoder.isValid() ? QString(decoder(bytes)) : QString(latin1);
}

namespace {

/// Places each character of the whole's decoding at the first byte of its own, where the decoding gave one for each
/// single byte and each pair; false where it did not.
bool placeInTurn(QByteArrayView bytes, int codePage, const QString &whole, QString &text)
{
    qsizetype decoded = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        const bool isPair =
            at + 1 < bytes.size() && isLeadByte(codePage, bytes[at]) && isTrailByte(codePage, bytes[at + 1]);
        // A replacement character does not tell how many bytes it covers, so the positions after
        // it would be guesses.
        if (decoded >= whole.size() || whole[decoded] == QChar::ReplacementCharacter)
            return false;
        const qsizetype units = whole[decoded].isHighSurrogate() ? 2 : 1;
        // A surrogate pair needs two places, which only a pair of bytes offers.
        if (units > (isPair ? 2 : 1) || decoded + units > whole.size())
            return false;
        // A pair that gives one unit leaves the NUL at its second byte: "A", a pair and "B" become
        // four units, the third of them NUL.
        for (qsizetype unit = 0; unit < units; ++unit)
            text[at + unit] = whole[decoded + unit];
        decoded += units;
        at += isPair ? 2 : 1;
    }
    // Characters left over mean that bytes and characters did not match up after all.
    return decoded == whole.size();
}

} // namespace

QString decodeCodePageByByte(QByteArrayView bytes, int codePage)
{
    const QString whole = decodeCodePage(bytes, codePage);
    // 0x81 is a lead byte in each page that has pairs here, so this one test tells the two sorts
    // apart.
    const bool hasPairs = isLeadByte(codePage, 0x81);
    // With single bytes only, equal sizes and no replacement mean that positions agree already.
    if (!hasPairs && whole.size() == bytes.size() && !whole.contains(QChar::ReplacementCharacter))
        return whole;
    QString text(bytes.size(), QChar(0));
    if (hasPairs && placeInTurn(bytes, codePage, whole, text))
        return text;
    // Otherwise one character at a time, which a damaged pair costs only itself.
    text.fill(QChar(0));
    QStringDecoder decoder(encodingName(codePage).constData(), QStringDecoder::Flag::Stateless);
    for (qsizetype at = 0; at < bytes.size();) {
        const uchar byte = bytes[at];
        const bool isPair = at + 1 < bytes.size() && isLeadByte(codePage, byte) && isTrailByte(codePage, bytes[at + 1]);
        const qsizetype length = isPair ? 2 : 1;
        // Left empty for ASCII or an unknown page, which sends the byte to the last branch below,
        // where it is stored as it is.
        const QString character =
            byte < 0x80 || !decoder.isValid() ? QString() : QString(decoder(bytes.sliced(at, length)));
        // Replaces as many units as it puts in, so the text keeps one unit for each byte.
        if (character.size() == 1 || (isPair && character.size() == 2))
            text.replace(at, character.size(), character);
        else
            text[at] = QChar(isPair ? u'?' : char16_t(byte));
        at += length;
    }
    return text;
}

bool isLeadByte(int codePage, uchar byte)
{
    switch (codePage) {
    case 932:
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950:
    case 54936:
        return byte >= 0x81 && byte <= 0xFE;
    default:
        return false;
    }
}

bool isTrailByte(int codePage, uchar byte)
{
    switch (codePage) {
    case 932:
        return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
    case 936:
        return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
    case 949:
        return (byte >= 0x41 && byte <= 0x5A) || (byte >= 0x61 && byte <= 0x7A) || (byte >= 0x81 && byte <= 0xFE);
    case 950:
        return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xFE);
    case 54936:
        // The digits 0 to 9 as second bytes are what lets a character of four bytes be walked as
        // two pairs.
        return (byte >= 0x30 && byte <= 0x39) || (byte >= 0x40 && byte <= 0xFE && byte != 0x7F);
    default:
        return false;
    }
}
