/*
 * Downloads a picture, following redirects itself, then decodes, crops and shrinks it on a worker.
 * A refused download comes back as empty bytes rather than an error, and a null picture at the end
 * becomes the Failure.
 */
#include "Services/ImageDownload.h"

#include "Core/Failure.h"
#include "Core/Phrase.h"
#include "Core/Worker.h"
#include "Platform/Http/Http.h"
#include "Services/Documents/ImageFile.h"

namespace {

constexpr qint64 largestImageBytes = 32 << 20;
constexpr int mostHosts = 4;

HttpRequest requestFor(const QUrl &url)
{
    const QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    return {
        .origin = url,
        .target = target.startsWith('/') ? target : '/' + target,
        .maximumReplyBytes = largestImageBytes,
    };
}

/// Empty if the server refuses. The request holds no credentials, so it may be sent on to another host.
Task<QByteArray> download(QUrl url)
{
    // Counts requests, not redirects: with four, at most three redirects are followed.
    for (int hosts = 0; hosts < mostHosts; ++hosts) {
        HttpReply reply = co_await sendHttp(requestFor(url));
        if (reply.head.isSuccess())
            co_return co_await reply.readAll();
        if (reply.head.location.isEmpty())
            break;
        // A relative location is resolved against the address that sent it.
        url = url.resolved(QUrl::fromEncoded(reply.head.location));
    }
    co_return QByteArray();
}

QImage thumbnailOf(const QImage &image, int side)
{
    const int cropped = std::min(image.width(), image.height());
    // For 400 by 300 the square is 300 a side and starts at x = 50, y = 0.
    const QImage square = image.copy((image.width() - cropped) / 2, (image.height() - cropped) / 2, cropped, cropped);
    // A square that is already small enough is not enlarged.
    return cropped <= side ? square : square.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

Task<QImage> downloadThumbnail(QUrl url, int side)
{
    const QByteArray bytes = co_await download(url);
    const QImage thumbnail = co_await onWorker([bytes, side] { return thumbnailOf(decodeImage(bytes), side); });
    if (thumbnail.isNull())
        throw Failure(text("无法加载图片。", "The image could not be loaded."));
    co_return thumbnail;
}
