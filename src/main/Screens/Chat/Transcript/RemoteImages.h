#pragma once

#include "Core/TaskSlot.h"

#include <QCache>
#include <QImage>
#include <QProperty>
#include <QUrl>

/// Where an image of a message is: at an address of its own, or at a path of the service.
std::optional<QUrl> resolvedRemoteImageURL(const QString &reference);

/// The thumbnail of one image. It loads for as long as somebody holds it.
struct RemoteImage {
    /// Null until it has arrived.
    QProperty<QImage> picture;
    QProperty<bool> failed{false};
    TaskSlot load;
};

/// Loads the thumbnails of the transcript and remembers the latest, so that scrolling back needs no new request.
class RemoteImages {
public:
    /// `side` is in device pixels. Asking again for one that has failed tries again.
    std::shared_ptr<const RemoteImage> thumbnail(const QUrl &url, int side);

private:
    static constexpr qsizetype rememberedImages = 48;

    QCache<std::pair<QUrl, int>, std::shared_ptr<RemoteImage>> m_recent{rememberedImages};
};
