#pragma once

#include "Design/Kit/View.h"
#include "Screens/Settings/SettingsModel.h"

// The teleprompter
ui::View teleprompterRow(Workspace &app);
ui::View answerStyleMenuRow(Workspace &app);

// What the service keeps for the account. Each row presents a sheet.
ui::View rubricRow(SettingsModel *model);
ui::View accessKeysRow(SettingsModel *model);
