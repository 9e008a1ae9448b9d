#pragma once

#include "Design/Kit/View.h"

/// Every control of the design system in every state, on pages chosen by tabs.
ui::View gallery();

/// Markdown of every kind, and the composer.
ui::View writingPage();

/// Every glyph and picture.
ui::View iconsPage();
