#pragma once

#include "Design/Kit/View.h"

namespace ui {

/// Picks an opaque colour across the width offered: by its hue and tone, or by its six hexadecimal digits.
View colorPicker(Binding<QColor> color);

/// A disc of all hues, to stand for "any other colour".
View colorWheel(int diameter);

} // namespace ui
