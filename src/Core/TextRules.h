#pragma once

#include "Core/Literals.h"
#include "Core/Phrase.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <limits>
#include <optional>
#include <variant>

// A "character" here is what a reader sees as one: a grapheme cluster.

qsizetype characterCount(QStringView text);

/// The code units that `count` characters may take when text is cut: eight a character on average, as no script
/// needs more, and room for the longest emoji sequences in a short cut. One letter followed by a million combining
/// marks is one character, and would otherwise pass any limit whole.
constexpr qsizetype mostCodeUnits(qsizetype count)
{
    constexpr qsizetype unitsPerCharacter = 8, leastUnits = 64;
    return count > std::numeric_limits<qsizetype>::max() / unitsPerCharacter
        ? std::numeric_limits<qsizetype>::max()
        : std::max(count * unitsPerCharacter, leastUnits);
}

/// The first `count` characters, or all if there are fewer, in no more than `mostCodeUnits(count)` code units. Takes
/// time in proportion to `count`, not to the text.
QString firstCharacters(QStringView text, qsizetype count);
/// Whether `firstCharacters` would cut the text.
bool isLongerThan(QStringView text, qsizetype count);
QString lastCharacters(QStringView text, qsizetype count);

/// Whether Unicode gives the character a numeric value: the digits of every script, and numerals such as 三 or Ⅻ.
bool isNumeral(char32_t character);

/// Without the white space and line ends at both ends.
QString trimmed(QStringView text);
/// Without the spaces and tabs at both ends; line ends stay.
QString trimmedSpaces(QStringView text);
bool isBlank(QStringView text);
/// None for the empty text.
std::optional<QString> unlessEmpty(const QString &text);

/// The day of one of the service's timestamps, which begin "YYYY-MM-DD", as lists show it; empty for none.
QString dayOf(const std::optional<QString> &timestamp);

/// A part of a line put together from a record's texts, which stay as they are, and phrases, worded as it is read.
using LinePart = std::variant<QString, Phrase>;

/// The parts that are not blank, trimmed, between " · ": a meta line with no separator beside nothing. Worded each
/// time it is read, so a row bound to it follows the language.
Phrase dotSeparated(QList<LinePart> parts);

/// Percent-encodes the UTF-8 of every character but ASCII letters, digits and those in `kept`.
QString percentEncoded(QStringView text, QByteArrayView kept = {});

/// A fresh random UUID, in upper case and without braces.
QString newUUID();
/// Whether the text is a UUID without braces, in either letter case.
bool isUUID(QStringView text);

/// Orders as a file manager does: ignoring case, and "2" before "10". Negative, zero or positive.
int naturalCompare(QStringView left, QStringView right);
inline bool naturalLess(QStringView left, QStringView right)
{
    return naturalCompare(left, right) < 0;
}

/// A file size in decimal units: "512 bytes", "12 KB", "3.4 MB", "1.25 GB".
Phrase byteSizeText(qint64 bytes);

/// `value` without its fraction, held within the range of `qint64` (and 0 for NaN): for a count that the service
/// sends as a number of any size.
qint64 wholePart(double value);

/// Escapes what the shell would still read inside double quotes: `"`, `\`, `$` and the backtick.
QString shellQuoted(const QString &value);
/// The inside of a JSON string, escaped as the JSON writer escapes it.
QString jsonEscaped(const QString &value);
