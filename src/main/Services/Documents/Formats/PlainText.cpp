#include "Services/Documents/Formats/PlainText.h"

#include "Core/TextRules.h"
#include "Services/Documents/Formats/TextBudget.h"

#include <QStringDecoder>
#include <unicode/ucsdet.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

constexpr QByteArrayView utf8 = "UTF-8";
constexpr QByteArrayView western = "windows-1252";
constexpr QByteArrayView chinese = "GB18030";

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

std::optional<QByteArray> utf16Encoding(QByteArrayView bytes)
{
    const auto suspected = suspectedUtf16(bytes);
    if (!suspected || !isUtf16(bytes, *suspected))
        return std::nullopt;
    return *suspected == QStringConverter::Utf16LE ? "UTF-16LE" : "UTF-16BE";
}

/// Valid UTF-8 but perhaps for its last character, which a file read only in part may cut.
bool isUtf8(QByteArrayView bytes)
{
    qsizetype end = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const uchar byte = bytes[bytes.size() - back];
        if ((byte & 0xC0) != 0x80) {
            const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            if (length > back)
                end = bytes.size() - back;
            break;
        }
    }
    return bytes.first(end).isValidUtf8();
}

/// The part of the bytes that the detector reads: from the first byte that is not ASCII, where the encodings begin to
/// differ, and no more than its statistics need. Text before it would only make a few Chinese characters at the end of
/// a long file look like letters of a European language.
QByteArrayView detectorSample(QByteArrayView bytes)
{
    constexpr qsizetype sampleBytes = 64 << 10;
    const qsizetype start = std::ranges::find_if(bytes, [](char byte) { return uchar(byte) >= 0x80; }) - bytes.begin();
    return bytes.sliced(start, std::min(bytes.size() - start, sampleBytes));
}

struct Match {
    QByteArray name;
    int confidence;
};

QList<Match> detectorMatches(QByteArrayView sample, TextMarkup markup)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCharsetDetector, decltype(&ucsdet_close)> detector(ucsdet_open(&status), ucsdet_close);
    ucsdet_enableInputFilter(detector.get(), markup == TextMarkup::tags);
    ucsdet_setText(detector.get(), sample.data(), int32_t(sample.size()), &status);
    int32_t count = 0;
    const UCharsetMatch **matches = ucsdet_detectAll(detector.get(), &count, &status);
    QList<Match> found;
    for (int32_t index = 0; U_SUCCESS(status) && index < count; ++index) {
        const QByteArray name = ucsdet_getName(matches[index], &status);
        const int confidence = ucsdet_getConfidence(matches[index], &status);
        // UTF-16 without a mark has been ruled out, and UTF-8 that is only ASCII or barely valid is no finding.
        constexpr int barelyUtf8 = 15;
        if (name.startsWith("UTF-16") || name.startsWith("UTF-32") || (name == utf8 && confidence <= barelyUtf8))
            continue;
        const QByteArray decoded = declaredEncoding(name);
        if (!decoded.isEmpty())
            found.append({decoded, confidence});
    }
    return found;
}

/// The detector's best match. Until it has seen enough characters to tell them apart, it gives every Chinese encoding
/// in which the bytes are valid the same low confidence, where GB18030 is the likelier, and a Latin one to a few
/// accented letters that are Windows-1252's more often than not.
QByteArray detectedEncoding(QByteArrayView bytes, TextMarkup markup)
{
    const QList<Match> matches = detectorMatches(detectorSample(bytes), markup);
    if (matches.isEmpty())
        return western.toByteArray();
    const Match &best = *std::ranges::max_element(matches, {}, &Match::confidence);
    constexpr int unsureChinese = 10, unsureLatin = 30;
    const bool isChinese = best.name == chinese || best.name == "big5";
    const auto gb = std::ranges::find(matches, chinese, &Match::name);
    if (gb != matches.end() && gb->confidence >= best.confidence - (isChinese ? unsureChinese : 0))
        return chinese.toByteArray();
    const QByteArrayList latin = {"windows-1250", "windows-1254", "iso-8859-2"};
    if (latin.contains(best.name) && best.confidence < unsureLatin)
        return western.toByteArray();
    return best.name;
}

} // namespace

QByteArray plainTextEncoding(QByteArrayView bytes, TextMarkup markup)
{
    if (bytes.startsWith("\xEF\xBB\xBF") || isUtf8(bytes))
        return utf8.toByteArray();
    if (const auto utf16 = utf16Encoding(bytes))
        return *utf16;
    return detectedEncoding(bytes, markup);
}

QByteArray declaredEncoding(QByteArrayView label)
{
    const QByteArray name = label.trimmed().toByteArray().toLower();
    // The labels that browsers read as a wider encoding than they name.
    static const QList<std::pair<QByteArrayList, QByteArrayView>> widened = {
        {{"gb2312", "gbk", "x-gbk", "gb18030", "chinese", "csgb2312", "iso-ir-58", "cp936", "windows-936"}, chinese},
        {{"iso-8859-1", "iso8859-1", "latin1", "l1", "us-ascii", "ascii", "cp1252", "cp819", "ibm819"}, western},
        {{"iso-8859-9", "iso8859-9", "latin5", "l5"}, "windows-1254"},
        {{"iso-8859-11", "tis-620"}, "windows-874"},
    };
    for (const auto &[labels, encoding] : widened) {
        if (labels.contains(name))
            return encoding.toByteArray();
    }
    // A page that a decoder of ASCII could read is not in UTF-16, whatever it says.
    if (name.startsWith("utf-16"))
        return utf8.toByteArray();
    if (name.isEmpty() || !QStringDecoder(name.constData()).isValid())
        return {};
    return name;
}

bool isBinary(QByteArrayView beginning)
{
    if (utf16Encoding(beginning))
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

QString readInSteps(QByteArrayView bytes, const QByteArray &encoding, qsizetype characters,
    const std::function<QString(const QString &text, bool isWhole)> &read)
{
    constexpr qsizetype firstStep = 256 * 1024;
    // The last character of a part may be incomplete, so it must lie beyond the limit.
    for (qsizetype length = firstStep; length < bytes.size(); length *= 4) {
        const QString part = tidiedText(read(QStringDecoder(encoding.constData())(bytes.first(length)), false));
        if (part.size() > characters && isLongerThan(part, characters + 1))
            return part;
    }
    return tidiedText(read(QStringDecoder(encoding.constData(), QStringDecoder::Flag::Stateless)(bytes), true));
}
