#pragma once

#include "Design/Kit/View.h"

#include <QImage>

class RemoteImages;

// The square thumbnails of a message, side by side.

ui::View localImagesRow(ui::Bound<QList<QImage>> previews, int size);
/// A click opens the full image in the browser. The row scrolls sideways if it is too wide.
ui::View remoteImagesRow(RemoteImages &images, ui::Bound<QStringList> references, int size);
