#pragma once

#include "Design/Kit/View.h"

/// A thick slider whose knob jumps between the dots 0 to `lastStop`, which screen readers say as `spoken`. It takes
/// the width it is offered.
ui::View steppedSlider(const ui::Binding<int> &stop, int lastStop, const ui::Text &spoken);
