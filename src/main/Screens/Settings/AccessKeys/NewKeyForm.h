#pragma once

#include "Design/Kit/View.h"
#include "Screens/Settings/AccessKeys/AccessKeysModel.h"

/// The card in which a key is made, and its token shown for the only time.
ui::View newKeyForm(AccessKeysModel *model);
