#pragma once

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
};

/// One for each page, read by a parser of its own; none if that cannot make sense of the file.
QList<PageFrame> readPageFrames(const QString &path);
