#pragma once

#include "Design/Kit/View.h"

#include <QImage>

namespace ui {

/// Plain text, in the font and colour of the views around it.
View label(Text text);

/// A symbol ("chevron.down") at the font size and colour of the text around it, or at the given font size.
View icon(Text symbol);
View icon(Text symbol, Number size);

/// An icon of the icon set ("search", "chevronDown") in a square of `size`, tinted like text.
View glyph(Text name, double size);

/// A symbol, then its text.
View iconLabel(Text symbol, Text text, int spacing = Theme::Space::tight);

enum class Scaling { Fit, Fill };
/// Takes the room it is offered: give it a frame.
View image(Bound<QImage> image, Scaling scaling = Scaling::Fit);

/// A filled shape that takes the room it is offered.
View rectangle(Paint fill, double radius = 0);
View circle(Paint fill, int diameter);

/// Custom painting in the room offered, repeated when a property read by `paint` changes. The painter is
/// antialiased and comes with the inherited font, and the inherited colour as its pen.
View canvas(Painter paint);

/// Any widget, sized by its hints, size policy and height for width. `owner` (Design/Engine/Element.h) can bind
/// values for the widget's lifetime: `owner.bind(text, [widget](const QString &value) { ... })`.
View embed(std::function<QWidget *(Element &owner)> make);

View spinner(int diameter = 16);
/// `fraction` runs from 0 to 1. Screen readers hear `name`, which says what it measures, and the percentage.
View progressBar(Number fraction, Text name, Paint tint = Theme::accent);

} // namespace ui
