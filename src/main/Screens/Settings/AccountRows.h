#pragma once

#include "Design/Kit/View.h"
#include "Screens/Settings/SettingsModel.h"

/// Who is signed in, with the way to the profile editor; or else the way to sign in.
ui::View accountRow(SettingsModel *model);

// Both ask for confirmation.
ui::View signOutButton(SettingsModel *model);
ui::View deleteAccountButton(SettingsModel *model);
