#pragma once

#include "Design/Kit/View.h"

namespace ui {

// The one look of a card is `.desktopCard(radius)`: the surface, a hairline and a soft shadow, with
// `Theme::Radius::card` unless the card is large. `content` brings its padding.

/// A card that does something when clicked, such as a tile that opens what it stands for.
View clickableCard(View content, Action action, double radius = Theme::Radius::card);

/// A card that a click chooses, and that shows whether it is chosen: an item of a list beside its detail, say.
View selectableCard(View content, Flag selected, Action select);

} // namespace ui
