#pragma once

#include <QString>

/// Appends the text with its character references decoded, as HTML reads them: numeric ones, in decimal or hexadecimal
/// (one to nothing, a surrogate or beyond Unicode gives U+FFFD), and the named ones of HTML 4 and &apos;. Stops once
/// it has appended `mostUnits` code units, or one character more.
void appendDecoded(QString &result, QStringView text, qsizetype mostUnits);

/// Where a reference at the end of the text begins that may have been cut, or the text's size where none may be.
qsizetype unfinishedReference(QStringView text);
