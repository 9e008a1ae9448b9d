#pragma once

#include <QByteArrayView>
#include <QString>

/// The body text of an Office Open XML word-processing document. Throws DamagedDocument.
QString docxText(QByteArrayView archive);

/// The same for the archive's main part alone.
QString wordMarkupText(QByteArrayView xml);
