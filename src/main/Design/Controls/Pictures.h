#pragma once

#include "Design/Icons/Artwork.h"
#include "Design/Kit/View.h"

namespace ui {

/// The speech bubble with a smile, `size` wide.
View quorvantaMark(int size);
View brandBadge(int size);
View emptyIllustration(DesktopEmptyArtwork artwork, int width);
View artIcon(QString name, int size, QString fallbackSymbol);

} // namespace ui
