#pragma once

#include <QImage>

/// The picture in the bytes of an image file, turned upright; null if they hold none. It blocks, so call it on a
/// worker.
QImage decodeImage(const QByteArray &bytes);

/// One picture of an animation, and how long it shows.
struct ImageFrame {
    QImage image;
    int milliseconds = 0;
};

/// The pictures of an animation such as a GIF's, each fitted into `mostPixels`, until they would take more than
/// `mostBytes`; fewer than two for a still picture. It blocks, so call it on a worker.
QList<ImageFrame> decodeFrames(const QByteArray &bytes, QSize mostPixels, qint64 mostBytes);

/// The picture as a JPEG of this quality, on white where it was clear; empty if it cannot be encoded. Call it on a
/// worker.
QByteArray encodeJPEG(const QImage &image, int quality);

/// What the HEIF plug-in offers, for the photographs that Qt cannot read.
class HeifDecoder {
public:
    virtual ~HeifDecoder() = default;

    /// Null for anything else, or for a picture of more than `mostPixels`.
    virtual QImage decode(const QByteArray &bytes, qint64 mostPixels) = 0;
};
