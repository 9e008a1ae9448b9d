#pragma once

#include "Design/Engine/ScrollArea.h"

#include <functional>

class QWidget;

/// How long a change takes until the window is painted, as the event loop would paint it.
double untilPainted(const std::function<void()> &change);

/// The largest area of the window that scrolls and is in sight: a page's list or its detail.
ui::ScrollArea &largestScrollArea(QWidget &window);
