#pragma once

#include "Design/Kit/View.h"

/// A faint light from the middle of the top edge. It lies behind the whole of an empty chat, so that it has no edge
/// under the toolbar.
ui::View welcomeGlow();
