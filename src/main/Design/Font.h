#pragma once

#include "Platform/FontCatalog.h"

#include <QFont>

namespace ui {

enum class Weight { Light = 300, Regular = 400, Medium = 500, Semibold = 600, Bold = 700, Heavy = 800 };
enum class Typeface { Sans, Monospace, Serif };

inline constexpr double defaultFontSize = 13;

/// The application's font, with its Chinese and emoji fallbacks. `size` is in logical pixels. Main thread only.
QFont themeFont(double size = defaultFontSize, Weight weight = Weight::Regular, Typeface typeface = Typeface::Sans);

/// The same font made anew, for a thread other than the main one: Qt keeps the faces that a font loads with the
/// thread that loads them, and a font must not be shared between threads that use it.
QFont themeFontForThisThread(double size, Weight weight, Typeface typeface);

/// Has Qt work out the fallback families of each typeface, on the calling thread: a sort of all the installed faces
/// each. Qt keeps those for all threads, unlike the font engines made meanwhile, which stay with the thread that made
/// them.
void prepareFallbackFamilies();

/// The faces and sizes of the type scale that the first windows draw in, for the font catalogue to prepare.
FontForecast fontForecast();

} // namespace ui
