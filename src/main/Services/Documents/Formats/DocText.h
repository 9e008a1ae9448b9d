#pragma once

#include <QByteArrayView>
#include <QString>

/// The text of a Word 97-2003 binary document, as far as it has more than `mostCharacters` characters. Throws
/// DamagedDocument, and RefusedDocument for one that a password protects.
QString docText(QByteArrayView bytes, qsizetype mostCharacters);
