#pragma once

#include "Design/Kit/View.h"
#include "Screens/Settings/SettingsModel.h"

/// How many folders the application may read, with a popover of the ways to change that.
ui::View fileAccessRow(SettingsModel *model);
