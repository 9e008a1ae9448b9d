#pragma once

#include <QByteArrayView>
#include <QString>

/// The text of a binary Word document of Word 6.0 to 2003, as far as it has more than `mostCharacters` characters.
/// Throws DamagedDocument, also for an encrypted one, and UnreadableKind for a file of an older Word or of another
/// program.
QString docText(QByteArrayView bytes, qsizetype mostCharacters);
