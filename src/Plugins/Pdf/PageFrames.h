#pragma once

#include "Services/Documents/PdfEngine.h"

#include <QList>
#include <QRectF>
#include <QTransform>

/// How a page is cropped and turned. The engine draws it so, but places its text as if it were neither, and tells
/// nothing of either.
struct PageFrame {
    /// The part that is shown, in the file's own coordinates, where y grows upwards.
    QRectF crop;
    int quarterTurns = 0;

    /// From where the engine places text to where it is drawn.
    QTransform toDrawnPage() const;
    /// From the file's own coordinates to where they are drawn.
    QTransform fromFile() const;
};

/// What the engine does not tell of a page.
struct FilePage {
    PageFrame frame;
    /// Where they are drawn.
    QList<PdfLink> links;
};

/// One for each page, read by a parser of its own; none if that cannot make sense of the file. Read from `bytes`, the
/// file's whole content, unless they are empty. Callable from any thread.
QList<FilePage> readFilePages(const QString &path, const QByteArray &bytes = {});
