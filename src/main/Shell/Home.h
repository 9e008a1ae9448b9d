#pragma once

#include "Design/Kit/View.h"

class Workspace;

/// The content of the main window: the splash, then the sign-in screen or the signed-in workspace.
ui::View home(Workspace &app);
