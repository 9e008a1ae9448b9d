#pragma once

#include <QList>

class QWidget;

namespace ui {

/// The widgets within `scope` that Tab stops at, in reading order. Qt's own chain follows the order of creation,
/// which conditions and lists upset.
QList<QWidget *> tabStops(QWidget &scope);

bool takesText(const QWidget *widget);

/// Moves to the next or previous stop, staying within the window's topmost sheet or popover.
void moveFocus(QWidget &window, bool forward);
/// The same, but passes over a scroll area to the rows in it: it would keep the arrow keys for itself.
void moveFocusByArrow(QWidget &window, bool forward);

} // namespace ui
