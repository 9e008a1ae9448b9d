/*
 * Resolves image references and hands out shared thumbnails, each filled by a task that it carries
 * itself.
 */
#include "Screens/Chat/Transcript/RemoteImages.h"

#include "Core/TextRules.h"
#include "Services/DesktopAPI/DesktopAPI.h"
#include "Services/ImageDownload.h"

namespace {

Task<> fill(RemoteImage *image, QUrl url, int side)
{
    const std::optional<QImage> picture = co_await attempt(downloadThumbnail(url, side));
    image->picture = picture.value_or(QImage());
    image->failed = !picture;
}

} // namespace

std::optional<QUrl> resolvedRemoteImageURL(const QString &reference)
{
    QString address = trimmed(reference);
    if (address.isEmpty())
        return std::nullopt;
    // Both "/a.png" and "a.png" become the base address followed by "/a.png".
    if (!address.startsWith(u"http://") && !address.startsWith(u"https://"))
        address.prepend(DesktopAPI::baseURL().toString() + (address.startsWith(u'/') ? QString() : u"/"_s));
    const QUrl url(address);
    return url.isValid() ? std::optional(url) : std::nullopt;
}

std::shared_ptr<const RemoteImage> RemoteImages::thumbnail(const QUrl &url, int side)
{
    // Reading past the bindings keeps a caller's binding from depending on the failure flag. A
    // failed entry is not returned but replaced below.
    if (const auto *known = m_recent.object({url, side}); known && !(*known)->failed.valueBypassingBindings())
        return *known;
    const auto image = std::make_shared<RemoteImage>();
    // The task gets a plain pointer: a shared one would let the image's own task keep it alive for
    // as long as it loads.
    image->load.start(fill(image.get(), url, side));
    m_recent.insert({url, side}, new std::shared_ptr(image));
    return image;
}
