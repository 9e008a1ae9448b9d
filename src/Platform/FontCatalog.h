#pragma once

#include <functional>
#include <thread>

/// Reads the system's font configuration on a thread of its own, while the application connects to the display, and
/// sorts the installed faces by their file, which each new font engine's match then looks among. The first text to be
/// measured would otherwise wait for that. Call it once the environment no longer changes.
[[nodiscard]] std::jthread preloadFontCatalog();

/// Reads the list of installed fonts into Qt's font database on a thread of its own, while the main thread builds and
/// shows the window. The database is shared by all threads, unlike the fonts made from it, and the first text to be
/// measured, the menu bar's, would otherwise read it on the main thread. Call it once the application object is made.
/// `then` runs on the same thread after it.
[[nodiscard]] std::jthread preloadFontList(std::function<void()> then = {});
