#pragma once

#include <QByteArrayView>
#include <QString>

/// The text of a Word 97-2003 binary document, as far as it has more than `mostCharacters` characters. Throws
/// DamagedDocument, also for an encrypted one.
QString docText(QByteArrayView bytes, qsizetype mostCharacters);
