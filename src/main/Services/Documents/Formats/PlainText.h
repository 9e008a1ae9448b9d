#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

/// Whether bytes are plain text or markup, whose tags the detector then leaves out.
enum class TextMarkup { none, tags };

/// The encoding that a text file is written in, by a name that `QStringDecoder` knows: that of its byte-order mark;
/// UTF-8 where the bytes are valid in it; UTF-16 where they have NULs and are valid in that; else the legacy encoding
/// that the charset detector finds in a part of them, GB18030 where it cannot tell the Chinese encodings apart, and
/// Windows-1252 where it finds none. Bytes invalid in the encoding found read as replacement characters.
QByteArray plainTextEncoding(QByteArrayView bytes, TextMarkup markup = TextMarkup::none);

/// The name by which the decoder knows a charset that a page or a MIME part declares, as browsers read the labels:
/// "gbk" and "gb2312" read as GB18030, Latin-1 as Windows-1252. Empty for a label that names no encoding known.
QByteArray declaredEncoding(QByteArrayView label);

/// Whether the beginning of a file is that of an archive, a picture, a program or other data rather than of text in
/// any encoding that the reader knows.
bool isBinary(QByteArrayView beginning);

/// Reads text that is written in `encoding`, a longer beginning of it each time, until `read` makes of one more than
/// `characters` whole characters (and so one more, as the last character of a beginning may be cut): `read` is given
/// the decoded text and whether it is all of it. The result is tidied.
QString readInSteps(QByteArrayView bytes, const QByteArray &encoding, qsizetype characters,
    const std::function<QString(const QString &text, bool isWhole)> &read);
