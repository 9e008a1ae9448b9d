#pragma once

#include "Design/Kit/View.h"

class LiveModel;

/// The button that starts and stops the interview, over a reminder of the mode and the teleprompter's key.
ui::View sessionFooter(LiveModel *model);
