#pragma once

#include "Design/Kit/View.h"

/// The look of a card of the library's lists: raised on the surface in the grid, flat in the narrow list beside an
/// open document unless it is the open one.
ui::View libraryCard(ui::View content, ui::Flag active, bool inGrid, double radius);
