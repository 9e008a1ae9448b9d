#pragma once

#include "Design/Kit/View.h"

namespace ui {

/// A switch. With a title it fills the width: the title at the leading edge, the switch at the trailing one.
View toggle(Binding<bool> on, View title = {});
View checkbox(Binding<bool> on, View title);

struct SliderOptions {
    double minimum = 0;
    double maximum = 1;
    /// 0 for a continuous slider.
    double step = 0;
    /// Told when a drag begins and ends.
    std::function<void(bool)> onEditing{};
    /// For screen readers.
    Text name{};
    /// What screen readers say for a value: as it is shown beside the slider, say. The number itself by default.
    std::function<QString(double)> spoken{};
};
View slider(Binding<double> value, SliderOptions options = {});

/// A title followed by minus and plus buttons.
View stepper(Binding<int> value, int minimum, int maximum, View title = {}, int step = 1);

} // namespace ui
