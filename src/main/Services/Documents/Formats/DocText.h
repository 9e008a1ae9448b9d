#pragma once

#include <QByteArrayView>
#include <QString>

/// The text of a binary Word document of Word 6.0 to 2003, as far as it has more than `mostCharacters` characters.
/// Throws DamagedDocument, and RefusedDocument for one that a password protects, for one of an older Word and for
/// another program's file named .doc.
QString docText(QByteArrayView bytes, qsizetype mostCharacters);
