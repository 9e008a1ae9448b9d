#pragma once

#include "Design/Kit/View.h"

class PromptModel;

/// All that the teleprompter's panel shows: the text on its backdrop, under the toolbar or the bar that brings it back.
ui::View promptView(PromptModel &model);
