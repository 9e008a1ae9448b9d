#pragma once

class QPainter;

// A control with a surface wears its focus ring inside its edge. A bare one, such as a link, has no room for it there,
// so a widget of the ring's own is laid around it.

namespace ui {

class Element;

/// Paints the element's ring if that lies within it.
void paintInnerFocusRing(QPainter &painter, const Element &element);

/// Brings the ring around a bare control up to date with the focus and the layout.
void placeOuterFocusRing();

} // namespace ui
