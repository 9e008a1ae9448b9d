#pragma once

#include <QByteArrayView>
#include <QString>

/// The body text of a Rich Text Format document. Throws DamagedDocument.
QString rtfText(QByteArrayView bytes);
