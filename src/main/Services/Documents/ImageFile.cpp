#include "Services/Documents/ImageFile.h"

#include "Core/Failure.h"
#include "Core/Literals.h"
#include "Platform/Plugin.h"

#include <QBuffer>
#include <QImageReader>

#include <mutex>

namespace {

/// Enough for the photographs of today's phones, which Qt's own limit refuses.
constexpr int mostMegapixels = 128;
constexpr int bytesPerPixel = 4;

bool isHeifContainer(const QByteArray &bytes)
{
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
    std::call_once(limitRaised, QImageReader::setAllocationLimit, mostMegapixels * bytesPerPixel);
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}
