#pragma once

class QEnterEvent;
class QWidget;

// Qt works out what is under the pointer only when the pointer moves, so a control that slides or scrolls away from a
// still pointer would keep its hover look.

namespace ui {

void notePointerEntering(QWidget &widget, const QEnterEvent &event);

/// After a layout: has Qt look again if the widget under the pointer has moved.
void reviewHover();

} // namespace ui
