#pragma once

#include <QStringList>

/// Writes an A4 PDF with these texts as its pages, and gives its path.
QString writePdf(const QString &path, const QStringList &pages);

/// Writes a picture in the format that the extension names, and gives its path.
QString writePicture(const QString &path, int width, int height);
