#pragma once

#include <QColor>
#include <QSize>
#include <QStringList>

#include <utility>
#include <vector>

/// Writes an A4 PDF with these texts as its pages, and gives its path.
QString writePdf(const QString &path, const QStringList &pages);

/// A PDF put together by hand, for what Qt would not write. Its page inherits `attributes`, such as "/Rotate 90".
QByteArray onePagePdf(const QByteArray &textOperators, const QByteArray &attributes = {});

/// A PDF of these objects, the first of which is the catalogue. Object n is "n 0 R".
QByteArray pdfOf(const QByteArrayList &objects);
/// A compressed stream object.
QByteArray pdfStream(const QByteArray &content);

/// A PDF of a few kilobytes whose one page draws `mebibytes` of text.
QByteArray textBombPdf(int mebibytes);

/// Writes a picture in the format that the extension names, and gives its path.
QString writePicture(const QString &path, int width, int height);

/// A GIF that shows one colour, then the other, for `hundredths` of a second each, for ever.
QByteArray animatedGif(QSize size, QColor first, QColor second, int hundredths);

/// A compound file of version 3 that holds these streams, each at least as long as the small streams' cutoff, so that
/// all of them lie in ordinary sectors.
QByteArray compoundFile(const std::vector<std::pair<QString, QByteArray>> &streams);

/// A .docx as a password leaves it: its archive encrypted in a compound file, beside what opens it.
QByteArray lockedDocx();

/// A Word 97-2003 document of paragraphs "Paragraph 1", "Paragraph 2", ... that all belong to one list, whose first
/// level shows its number followed by `levelText` characters "=": as the binary format stores it, in one piece of
/// single-byte text and one run of paragraph properties.
QByteArray numberedDoc(int paragraphs, qsizetype levelText);
