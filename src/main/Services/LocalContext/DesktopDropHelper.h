#pragma once

#include "Core/Task.h"

#include <QSet>
#include <QStringList>

/// What every screen that takes dragged files needs to do with them once ui::acceptFileDrops() has their paths.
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

/// Takes up to `maxFiles` files from the dropped files and folders, leaving out sensitive, empty and huge ones.
Task<ExpandedDrop> expandDroppedURLs(QStringList paths, qsizetype maxFiles);

QString mimeType(const QString &path);

} // namespace DesktopDropHelper
