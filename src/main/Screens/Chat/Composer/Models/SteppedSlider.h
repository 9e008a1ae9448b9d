#pragma once

#include "Design/Kit/View.h"

/// A thick slider whose knob jumps between the dots 0 to `lastStop`. It takes the width it is offered.
ui::View steppedSlider(const ui::Binding<int> &stop, int lastStop);
