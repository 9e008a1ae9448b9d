#pragma once

#include "Design/Kit/View.h"

namespace ui {

/// What a screen says over itself while dragged files hover over it.
struct DesktopDropOverlay {
    Text icon{};
    Text title{};
    Text subtitle{};
    double cornerRadius = 16;
};

/// The overlay alone, filling the room offered. Pointer and drop go through it.
View dropOverlay(const DesktopDropOverlay &overlay);

/// Makes `content` take dropped files and folders, under the overlay while they hover. `onComplete` gets their
/// absolute paths; a drag of text or a web link is refused. `targeted` is true while they hover.
View acceptFileDrops(const View &content, const DesktopDropOverlay &overlay,
    std::function<void(QStringList)> onComplete, Binding<bool> targeted = {});

} // namespace ui
