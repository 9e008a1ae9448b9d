#pragma once

#include <QWidget>

#include <functional>

namespace ui {
class ScrollArea;
}

/// Makes the change and paints the window as the event loop would; returns the milliseconds that took.
double millisecondsUntilPainted(const std::function<void()> &change);

/// The visible area that scrolls the most content: a page's list or document.
ui::ScrollArea &largestScrollArea(QWidget &window);
