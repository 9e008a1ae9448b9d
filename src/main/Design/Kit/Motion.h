#pragma once

#include "Design/Kit/Bound.h"

#include <chrono>

namespace ui {

inline constexpr std::chrono::milliseconds shortMotion{140};
inline constexpr std::chrono::milliseconds standardMotion{180};

/// A number that eases out towards `target` whenever that changes. Bind a size, offset, opacity or rotation to it.
Number animated(Number target, std::chrono::milliseconds duration = standardMotion);

/// False where nothing reaches a screen, or the user wants no motion: changes then take effect at once.
bool isMotionVisible();

} // namespace ui
