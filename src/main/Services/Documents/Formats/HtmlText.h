#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

/// Whether markup is all there is or only its beginning, whose last element or reference may be cut.
enum class HtmlExtent { whole, beginning };

/// Markup without its scripts, styles and tags: line-ending tags become line feeds and the others spaces. Character
/// references are decoded once, after the tags are gone. Takes linear time whatever the input, and stops once it has
/// more than `mostCharacters` characters. Of a beginning, what may be the start of something cut is left out: an
/// element or a script that is not closed, and a reference at the end.
QString htmlText(const QString &html, qsizetype mostCharacters, HtmlExtent extent);

/// The encoding of a page's bytes: that of its byte-order mark, else `charset` where it names one (as the header of a
/// MIME part does), else the page's own in a meta element, else that of a text file.
QByteArray htmlEncoding(QByteArrayView bytes, QByteArrayView charset = {});

/// The text of a whole page, decoded in its encoding, and only as much of it decoded as the characters need. The
/// result is tidied as every reader's is.
QString htmlText(QByteArrayView bytes, qsizetype mostCharacters, QByteArrayView charset = {});
