#pragma once

#include <QString>
#include <QStringList>

enum class NoteKind { footnote, endnote };

/// A note's mark, as Word numbers notes unless told otherwise: footnotes [1], [2], [3] and endnotes [i], [ii], [iii].
QString noteMark(NoteKind kind, int number);

/// A document's text with its stories in the order in which a page shows them: the headers, each once, the body, the
/// notes and the footers, each apart from the next by an empty line. A body alone is given as it was read.
QString storiesText(
    const QStringList &headers, const QString &body, const QStringList &notes, const QStringList &footers);
