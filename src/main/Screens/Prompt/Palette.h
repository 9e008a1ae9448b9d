#pragma once

#include "Design/Kit/View.h"

class PromptSettings;

/// The toolbar's popover for the text colour and the backdrop's opacity.
ui::View promptPalette(PromptSettings &display);
