#pragma once

#include <thread>

/// Reads the system's font configuration on a thread of its own, while the application connects to the display. The
/// first text to be measured would otherwise wait for that. Call it once the environment no longer changes.
[[nodiscard]] std::jthread preloadFontCatalog();

/// Reads the list of installed fonts into Qt's font database on a thread of its own, while the main thread builds and
/// shows the window. The database is shared by all threads, unlike the fonts made from it, and the first text to be
/// measured, the menu bar's, would otherwise read it on the main thread. Call it once the application object is made.
[[nodiscard]] std::jthread preloadFontList();
