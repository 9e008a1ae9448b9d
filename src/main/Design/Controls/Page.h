#pragma once

#include "Design/Kit/View.h"

#include <QImage>

namespace ui {

View pageTitle(Text title);

/// The button that brings back a collapsed sidebar, while `visible` holds.
struct SidebarButton {
    Flag visible{};
    Action show{};
};

/// The 54-point bar at the top of a page, which starts with the sidebar's button.
View pageHeader(SidebarButton sidebar, Views leading, Views trailing = {});
/// The sidebar's button for a bar of another height. It takes no room while it is not visible.
View showSidebarButton(SidebarButton sidebar);

/// A short vertical line between the tabs of a header.
View tabDivider();

/// The dark tint behind the teleprompter.
View frosted(double radius = 0);

/// A picture with its colours inverted while `active` holds: a black logo on the dark theme, say.
Bound<QImage> conditionalInvert(Bound<QImage> picture, Flag active);

} // namespace ui
