/*
 * Measures, cuts, trims, encodes, compares and words text. Counting and cutting go by grapheme
 * boundaries, while sizes and positions are in UTF-16 code units, so the two must not be mixed.
 * Nothing is kept between calls except a collator that each thread builds once. The functions that
 * return a Phrase capture their arguments and do the wording when the phrase is read.
 */
#include "Core/TextRules.h"

#include "Core/JsonWriter.h"
#include "Core/Phrase.h"

#include <QCollator>
#include <QTextBoundaryFinder>
#include <QUuid>
#include <unicode/uchar.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

QTextBoundaryFinder characterBoundaries(QStringView text)
{
    return {QTextBoundaryFinder::Grapheme, text};
}

bool isSpaceOrTab(QChar character)
{
    // The tab is a control character and so outside the category, which does take in the no-break
    // and ideographic spaces.
    return character == u'\t' || character.category() == QChar::Separator_Space;
}

bool isAsciiLetterOrDigit(char byte)
{
    // A byte of a multi-byte UTF-8 sequence is outside these ranges whether char is signed or not,
    // so percentEncoded escapes it.
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
}

} // namespace

qsizetype characterCount(QStringView text)
{
    auto boundaries = characterBoundaries(text);
    qsizetype count = 0;
    while (boundaries.toNextBoundary() > 0)
        ++count;
    return count;
}

QString firstCharacters(QStringView text, qsizetype count)
{
    if (count <= 0)
        return {};
    // A character takes at least one code unit, so this text cannot hold more than count
    // characters.
    if (text.size() <= count)
        return text.toString();
    const qsizetype most = std::min(text.size(), mostCodeUnits(count));
    // The finder analyses all that it is given, so give it a window and widen that only when it falls short.
    for (qsizetype window = count + 8;; window *= 2) {
        // The two units beyond the limit show whether a character crosses it, and make the last
        // round decide. For a count of 10 in a long text the limit is 80 and the windows are at
        // most 18, 36, 72 and 82.
        const QStringView head = text.left(std::min(window, most + 2));
        auto boundaries = characterBoundaries(head);
        qsizetype end = 0;
        for (qsizetype taken = 0; taken < count && end < head.size(); ++taken)
            end = boundaries.toNextBoundary();
        // Characters too long on average are cut where the code units run out, though not inside a surrogate pair.
        if (end > most)
            return text.first(most - qsizetype(text[most - 1].isHighSurrogate())).toString();
        // A boundary at the window's edge may only be where a character was cut.
        if (end + 2 <= head.size() || head.size() == text.size())
            return text.first(end).toString();
    }
}

bool isLongerThan(QStringView text, qsizetype count)
{
    return firstCharacters(text, count).size() < text.size();
}

QString lastCharacters(QStringView text, qsizetype count)
{
    auto boundaries = characterBoundaries(text);
    boundaries.toEnd();
    qsizetype start = text.size();
    // A count of zero or less leaves start at the end, which gives the empty text.
    for (qsizetype taken = 0; taken < count && start > 0; ++taken)
        start = boundaries.toPreviousBoundary();
    return text.sliced(start).toString();
}

bool isNumeral(char32_t character)
{
    // The general category would leave out the CJK numerals, which are letters that have a value.
    return u_getIntPropertyValue(UChar32(character), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

QString trimmed(QStringView text)
{
    return text.trimmed().toString();
}

QString trimmedSpaces(QStringView text)
{
    while (!text.isEmpty() && isSpaceOrTab(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isSpaceOrTab(text.back()))
        text.chop(1);
    return text.toString();
}

bool isBlank(QStringView text)
{
    return text.trimmed().isEmpty();
}

std::optional<QString> unlessEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

QString dayOf(const std::optional<QString> &timestamp)
{
    constexpr qsizetype dayLength = 10;
    return timestamp ? firstCharacters(*timestamp, dayLength) : QString();
}

Phrase dotSeparated(QList<LinePart> parts)
{
    return Phrase([parts = std::move(parts)] {
        QStringList shown;
        for (const LinePart &part : parts) {
            const QString *constant = std::get_if<QString>(&part);
            // Blank parts are dropped after trimming, so "A", " " and "B" give "A · B".
            if (const QString words = trimmed(constant ? *constant : std::get<Phrase>(part)()); !words.isEmpty())
                shown.append(words);
        }
        return shown.join(u" · "_s);
    });
}

QString percentEncoded(QStringView text, QByteArrayView kept)
{
    QByteArray encoded;
    // Works on bytes, so "é" becomes "%C3%A9". A percent sign is escaped too unless it is in kept,
    // so encoding twice changes the text: "%20" becomes "%2520".
    for (const char byte : text.toUtf8()) {
        if (isAsciiLetterOrDigit(byte) || kept.contains(byte))
            encoded += byte;
        else
            encoded += '%' + QByteArray(1, byte).toHex().toUpper();
    }
    return QString::fromLatin1(encoded);
}

QString newUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

bool isUUID(QStringView text)
{
    // Text that does not parse gives the null UUID, whose text differs from it, and braces fail
    // the comparison too. The null UUID itself passes.
    return QUuid::fromString(text).toString(QUuid::WithoutBraces).compare(text, Qt::CaseInsensitive) == 0;
}

int naturalCompare(QStringView left, QStringView right)
{
    // Takes the default locale at the thread's first call; a later change of the default does not
    // reach it.
    thread_local const QCollator collator = [] {
        // The "C" locale has no numeric mode.
        QCollator made(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
        made.setNumericMode(true);
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return collator.compare(left, right);
}

namespace {

QString wordedByteSize(qint64 bytes)
{
    constexpr double step = 1000;
    if (bytes == 0)
        return u"0 KB"_s;
    if (static_cast<double>(bytes) < step)
        return text(u"%1 字节"_s, bytes == 1 ? u"%1 byte"_s : u"%1 bytes"_s).arg(bytes)();

    struct Unit {
        QStringView name;
        double precision;
    };
    constexpr std::array units{Unit{u"KB", 1}, Unit{u"MB", 10}, Unit{u"GB", 100}, Unit{u"TB", 100}};
    auto size = static_cast<double>(bytes);
    for (const Unit &unit : units) {
        size /= step;
        // Rounding comes before the test, so 999,950 bytes round to 1000 KB and move on to "1 MB".
        // The last unit takes whatever is left, so the loop always returns.
        const double rounded = std::round(size * unit.precision) / unit.precision;
        if (rounded < step || &unit == &units.back())
            return u"%1 %2"_s.arg(QString::number(rounded, 'g', 12), unit.name);
    }
    Q_UNREACHABLE();
}

} // namespace

Phrase byteSizeText(qint64 bytes)
{
    return Phrase([bytes] { return wordedByteSize(bytes); });
}

qint64 wholePart(double value)
{
    // The first power of two beyond qint64; the largest double below it converts exactly.
    constexpr double beyond = 0x1p63;
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    if (value >= beyond)
        return std::numeric_limits<qint64>::max();
    // The bound itself fits in qint64, so only values below it are clamped.
    if (value < -beyond)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

QString shellQuoted(const QString &value)
{
    QString quoted;
    quoted.reserve(value.size());
    for (const QChar c : value) {
        if (c == u'"' || c == u'\\' || c == u'$' || c == u'`')
            quoted += u'\\';
        quoted += c;
    }
    return quoted;
}

QString jsonEscaped(const QString &value)
{
    json::Writer writer(json::Keys::verbatim);
    writer.string(value);
    const QByteArray &quoted = writer.bytes();
    // Drops the quotes that the writer puts around the string.
    return QString::fromUtf8(quoted.sliced(1, quoted.size() - 2));
}
