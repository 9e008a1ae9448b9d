#pragma once

#include <QImage>

/// The picture in the bytes of an image file, turned upright; null if they hold none. It blocks, so call it on a
/// worker.
QImage decodeImage(const QByteArray &bytes);

/// What the HEIF plug-in offers, for the photographs that Qt cannot read.
class HeifDecoder {
public:
    virtual ~HeifDecoder() = default;

    /// Null for anything else, or for a picture of more than `mostPixels`.
    virtual QImage decode(const QByteArray &bytes, qint64 mostPixels) = 0;
};
