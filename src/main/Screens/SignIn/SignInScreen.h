#pragma once

#include "Design/Kit/View.h"

class Workspace;

/// Fills the main window while nobody is signed in.
ui::View signInScreen(Workspace &app);

/// The form alone, for the sheet that `Workspace::showLogin` asks for.
ui::View signInSheet(Workspace &app);
