/*
 * Decodes still pictures and animations from bytes in memory, and encodes pictures as JPEG. Stills
 * in an "ftyp" container go to the HEIF plug-in and others to Qt, while animations are read by Qt
 * alone. A picture that cannot be read or written comes back null or empty.
 */
#include "Services/Documents/ImageFile.h"

#include "Core/Failure.h"
#include "Core/Literals.h"
#include "Platform/Plugin.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QPainter>

#include <mutex>

namespace {

/// Enough for the photographs of today's phones, which Qt's own limit refuses.
constexpr int mostMegapixels = 128;
constexpr int bytesPerPixel = 4;

bool isHeifContainer(const QByteArray &bytes)
{
    // The type follows a four-byte length. Input that is too short yields fewer bytes, which do
    // not match.
    return bytes.mid(4, 4) == "ftyp";
}

QImage decodeHeif(const QByteArray &bytes)
{
    try {
        return loadPlugin<HeifDecoder>(u"Heif"_s).decode(bytes, qint64(mostMegapixels) << 20);
    } catch (const Failure &) {
        return {};
    }
}

} // namespace

QImage decodeImage(const QByteArray &bytes)
{
    if (isHeifContainer(bytes))
        return decodeHeif(bytes);

    static std::once_flag limitRaised;
    // Qt's limit is in megabytes and holds for the whole process, so it is set once: 128 × 4 =
    // 512.
    std::call_once(limitRaised, QImageReader::setAllocationLimit, mostMegapixels * bytesPerPixel);
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

QList<ImageFrame> decodeFrames(const QByteArray &bytes, QSize mostPixels, qint64 mostBytes)
{
    // What browsers make of a delay that is missing or too short to be meant.
    constexpr int leastMilliseconds = 20;
    constexpr int usualMilliseconds = 100;
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // A count of 0 means that the format cannot tell, so only 1 rules out an animation.
    if (!reader.supportsAnimation() || reader.imageCount() == 1)
        return {};
    QList<ImageFrame> frames;
    qint64 taken = 0;
    for (QImage frame; reader.read(&frame);) {
        // Frames are only ever shrunk: 400×100 fitted into 200×200 becomes 200×50.
        if (frame.size().boundedTo(mostPixels) != frame.size())
            frame = frame.scaled(mostPixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        taken += frame.sizeInBytes();
        // Counted after scaling; the frame that crosses the limit is dropped.
        if (taken > mostBytes)
            break;
        const int delay = reader.nextImageDelay();
        frames.append({frame, delay < leastMilliseconds ? usualMilliseconds : delay});
    }
    return frames;
}

QByteArray encodeJPEG(const QImage &image, int quality)
{
    if (image.isNull())
        return {};
    QImage opaque = image;
    // JPEG has no transparency, and without a ground what was clear would turn black.
    if (image.hasAlphaChannel()) {
        opaque = QImage(image.size(), QImage::Format_RGB32);
        opaque.setColorSpace(image.colorSpace());
        opaque.fill(Qt::white);
        QImage source = image;
        // At a ratio of 2 the picture would be drawn at half its size, as `opaque` has a ratio of
        // 1.
        source.setDevicePixelRatio(1);
        QPainter(&opaque).drawImage(0, 0, source);
    }
    QBuffer jpeg;
    if (!opaque.save(&jpeg, "JPEG", quality))
        return {};
    return jpeg.data();
}
