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

} // namespace ui
