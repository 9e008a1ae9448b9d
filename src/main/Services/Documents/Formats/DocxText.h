#pragma once

#include <QByteArrayView>
#include <QString>

/// The text of an Office Open XML word-processing document: its headers, its body with the marks of its notes, the
/// notes, and its footers, each apart, as far as it has more than `mostCharacters` characters. Throws DamagedDocument.
QString docxText(QByteArrayView archive, qsizetype mostCharacters);

/// The body text of the archive's main part alone.
QString wordMarkupText(QByteArrayView xml, qsizetype mostCharacters);

/// The same, its lists numbered by the archive's list and style definitions.
QString numberedMarkupText(
    QByteArrayView xml, QByteArrayView numbering, QByteArrayView styles, qsizetype mostCharacters);
