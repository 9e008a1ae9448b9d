#pragma once

#include "Design/Kit/View.h"

class Workspace;

/// The account, the preferences, the desktop features and the legal links.
ui::View settingsScreen(Workspace &app);
