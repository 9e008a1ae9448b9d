/*
 * Builds bracketed note marks and joins a document's stories into one text, leaving out those that
 * are empty.
 */
#include "Services/Documents/Formats/Stories.h"

#include "Core/Literals.h"
#include "Services/Documents/Formats/ListNumbers.h"

QString noteMark(NoteKind kind, int number)
{
    return u'[' + listNumber(number, kind == NoteKind::footnote ? u"decimal"_s : u"lowerRoman"_s) + u']';
}

QString storiesText(
    const QStringList &headers, const QString &body, const QStringList &notes, const QStringList &footers)
{
    if (headers.isEmpty() && footers.isEmpty() && notes.isEmpty())
        return body;
    QStringList stories = headers;
    QString trimmedBody = body;
    // "ab\n\n" becomes "ab", so the separator alone makes the gap; a body of nothing but line ends
    // becomes empty and is removed below.
    while (trimmedBody.endsWith(u'\n'))
        trimmedBody.chop(1);
    stories.append(trimmedBody);
    if (!notes.isEmpty())
        stories.append(notes.join(u'\n'));
    stories.append(footers);
    stories.removeAll(QString());
    return stories.join(u"\n\n"_s);
}
