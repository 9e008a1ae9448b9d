#pragma once

#include "Design/Kit/View.h"
#include "Screens/Settings/AccessKeys/AccessKeysModel.h"

/// The user's keys, each of which can be revoked after a confirmation.
ui::View keyList(AccessKeysModel *model);
