#pragma once

#include "Design/Kit/View.h"

class Workspace;

/// The left column of the main window: the sections, the recent chats and the account.
ui::View sidebar(Workspace &app);
