#pragma once

#include "Design/Kit/View.h"

class PromptModel;

/// The teleprompter's toolbar.
ui::View promptControls(PromptModel &model);
