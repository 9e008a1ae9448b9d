/*
 * Builds the two kinds of thumbnail row: pictures already in memory, and pictures fetched by
 * reference. Both put their content through tile(), which gives it the same square frame, clipping
 * and border. A remote tile also resolves its reference, asks RemoteImages for a shared thumbnail
 * and follows that object's properties while it loads.
 */
#include "Screens/Chat/Transcript/ImageRows.h"

#include "Design/Kit.h"
#include "Design/Links.h"
#include "Screens/Chat/Transcript/RemoteImages.h"

#include <QGuiApplication>

using namespace ui;

namespace {

constexpr double cornerRadius = Theme::Radius::medium;

View tile(const View &content, int size)
{
    return content.frame(size, size)
        .background(Theme::subtle, cornerRadius)
        .clipped(cornerRadius)
        .border(Theme::border);
}

View remoteThumbnail(RemoteImages &images, const QString &reference, int size)
{
    const std::optional<QUrl> url = resolvedRemoteImageURL(reference);
    if (!url)
        return {};
    // The layout counts logical pixels and the loader device pixels: a size of 120 on a screen
    // with ratio 1.5 asks for 180.
    const auto remote = images.thumbnail(*url, qRound(size * qGuiApp->devicePixelRatio()));
    const Flag isLoading = [remote] { return remote->picture.value().isNull(); };
    const View content =
        firstOf({{remote->failed, icon("photo", Theme::Type::title2).color(Theme::muted)}, {isLoading, spinner()}},
            image(remote->picture, Scaling::Fill));
    // The tile owns the thumbnail because the load lasts only as long as somebody holds it; the
    // cache alone may evict it.
    return tile(content, size)
        .help(text("点击在浏览器中查看大图", "Click to open full image"))
        .cursor(Qt::PointingHandCursor)
        .onClick([url] { followLink(*url); })
        .owning(remote);
}

} // namespace

View localImagesRow(Bound<QList<QImage>> previews, int size)
{
    const auto thumbnail = [size](const QImage &preview) {
        return tile(image(preview, Scaling::Fill), size)
            .role(Role::Image)
            .accessibleName(text("已附加图片", "Image attached"));
    };
    return flow({forEach(previews, thumbnail, ByIndex{})}, Theme::Space::snug, Theme::Space::snug)
        .align(Align::Trailing);
}

View remoteImagesRow(RemoteImages &images, Bound<QStringList> references, int size)
{
    const auto thumbnail = [&images, size](
                               const QString &reference) { return remoteThumbnail(images, reference, size); };
    // No wider than its thumbnails, so that it can stand at either edge.
    const auto width = [=] { return int(references().size()) * (size + Theme::Space::small) - Theme::Space::small; };
    // The gap after the last thumbnail is taken off: three of 100 with gaps of 8 make 3 * 108 - 8
    // = 316.
    return horizontalScroll(row({forEach(references, thumbnail, ByIndex{})}).spacing(Theme::Space::small))
        .maxWidth(width);
}
