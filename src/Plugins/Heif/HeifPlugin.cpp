/*
 * Decodes the primary image of a HEIF file held in memory into a QImage. The size is checked on
 * the image handle, before any pixels are decoded, and a picture over the caller's limit gives a
 * null image, as does a failure to read or decode.
 */
#include "Platform/Plugin.h"
#include "Services/Documents/ImageFile.h"

#include <QScopeGuard>

#include <libheif/heif.h>

namespace {

bool failed(const heif_error &error)
{
    return error.code != heif_error_Ok;
}

QImage pictureOf(const heif_image_handle *handle)
{
    heif_image *image = nullptr;
    if (failed(heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr)))
        return {};
    const auto release = qScopeGuard([image] { heif_image_release(image); });

    constexpr heif_channel channel = heif_channel_interleaved;
    int stride = 0;
    const uchar *pixels = heif_image_get_plane_readonly(image, channel, &stride);
    const QImage borrowed(pixels, heif_image_get_width(image, channel), heif_image_get_height(image, channel), stride,
        QImage::Format_RGBA8888);
    // `borrowed` only wraps libheif's plane, which the guard frees on return, so the pixels need a
    // deep copy.
    return borrowed.copy();
}

class LibraryHeifDecoder final : public HeifDecoder {
public:
    QImage decode(const QByteArray &bytes, qint64 mostPixels) override
    {
        heif_context *context = heif_context_alloc();
        const auto freeContext = qScopeGuard([context] { heif_context_free(context); });
        heif_image_handle *handle = nullptr;
        // The context keeps pointing into `bytes`, which outlives it because decoding ends within
        // this call.
        if (failed(heif_context_read_from_memory_without_copy(context, bytes.constData(), bytes.size(), nullptr))
            || failed(heif_context_get_primary_image_handle(context, &handle)))
            return {};
        const auto release = qScopeGuard([handle] { heif_image_handle_release(handle); });

        // Widened before multiplying: 50000 by 50000 is 2500000000, more than an int holds.
        const qint64 pixels = qint64(heif_image_handle_get_width(handle)) * heif_image_handle_get_height(handle);
        return pixels <= mostPixels ? pictureOf(handle) : QImage();
    }
};

} // namespace

QUORVANTA_PLUGIN(HeifDecoder, LibraryHeifDecoder)
