#pragma once

#include <thread>

/// Reads the system's font configuration on a thread of its own, while the application connects to the display. The
/// first text to be measured would otherwise wait for that. Call it once the environment no longer changes.
[[nodiscard]] std::jthread preloadFontCatalog();
