#pragma once

#include <QStringList>

/// Writes an A4 PDF with these texts as its pages, and gives its path.
QString writePdf(const QString &path, const QStringList &pages);

/// A PDF put together by hand, for what Qt would not write. Its page inherits `attributes`, such as "/Rotate 90".
QByteArray onePagePdf(const QByteArray &textOperators, const QByteArray &attributes = {});

/// Writes a picture in the format that the extension names, and gives its path.
QString writePicture(const QString &path, int width, int height);
