#pragma once

#include "Design/Kit/View.h"

class LiveModel;

/// The bar across the top of the screen: its title, Clear, and the teleprompter's switch.
ui::View topModeBar(LiveModel *model);
