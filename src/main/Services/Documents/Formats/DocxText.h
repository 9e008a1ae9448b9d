#pragma once

#include <QByteArrayView>
#include <QString>

/// The text of an Office Open XML word-processing document: its headers, its body with the marks of its notes, the
/// notes, and its footers, each apart, as far as it has more than `mostCharacters` characters. Throws DamagedDocument,
/// and RefusedDocument for one that a password protects.
QString docxText(QByteArrayView archive, qsizetype mostCharacters);

/// Markup given whole is read this much at a time, as the parts of an archive are inflated, unless told otherwise.
constexpr qsizetype markupStepBytes = qsizetype{64} * 1024;

/// The body text of the archive's main part alone.
QString wordMarkupText(QByteArrayView xml, qsizetype mostCharacters, qsizetype stepBytes = markupStepBytes);

/// The same, its lists numbered by the archive's list and style definitions.
QString numberedMarkupText(QByteArrayView xml, QByteArrayView numbering, QByteArrayView styles,
    qsizetype mostCharacters, qsizetype stepBytes = markupStepBytes);
