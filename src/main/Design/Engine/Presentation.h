#pragma once

#include "Design/Engine/Element.h"
#include "Design/Kit/Menus.h"

namespace ui {

/// Shows plain text by the pointer, until that leaves `owner`.
void showTooltip(Element &owner, QPoint globalPosition, const QString &words);

/// Opens a menu at a point of `owner`. It closes when an item is chosen, or with its owner.
void showContextMenu(Element &owner, QPoint at, const QList<MenuItem> &items);

/// Shows a dialog over `window` until one of its buttons or Escape closes it. For code that has no view to hang a
/// `.dialog` on; the dialog goes with the window.
void showDialog(QWidget &window, const Dialog &dialog);

/// The rows of a menu. Choosing one calls `close`, then its action.
View menuRows(const QList<MenuItem> &items, Action close, int preferredWidth = 0);

/// The title, message and buttons of a dialog.
View dialogContent(const Dialog &dialog, Action close);

} // namespace ui
