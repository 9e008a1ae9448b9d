#pragma once

#include "Core/Task.h"

#include <QSet>
#include <QStringList>

#include <functional>

class QMimeData;

/// What every screen that takes dragged files needs to do with them.
namespace DesktopDropHelper {

/// Absolute paths. `documents` and `images` are the parts of `allUploadable` that have such an extension.
struct ExpandedDrop {
    QStringList documents;
    QStringList images;
    QStringList folders;
    QStringList allUploadable;
};

extern const QSet<QString> imageExtensions;
extern const QSet<QString> resumeExtensions;

/// The local files and folders that a drag carries; none for text or a web link.
QStringList droppedPaths(const QMimeData &drop);

/// Hands the drop's paths to `onComplete`. False, without calling it, when there are none.
bool acceptFileDrops(const QMimeData &drop, const std::function<void(QStringList)> &onComplete);

/// Takes up to `maxFiles` files from the dropped files and folders, leaving out sensitive, empty and huge ones.
Task<ExpandedDrop> expandDroppedURLs(QStringList paths, qsizetype maxFiles);

QString mimeType(const QString &path);

} // namespace DesktopDropHelper
