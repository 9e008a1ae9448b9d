#pragma once

#include <QByteArrayView>
#include <QString>

/// The body text of a Rich Text Format document, as far as it has more than `mostCharacters` characters. Throws
/// DamagedDocument.
QString rtfText(QByteArrayView bytes, qsizetype mostCharacters);
