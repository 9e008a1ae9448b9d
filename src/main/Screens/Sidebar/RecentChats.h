#pragma once

#include "Design/Kit/View.h"

class Workspace;

/// The sidebar's list of conversations, which can be folded away and searched by title.
ui::View recentChatsSection(Workspace &app);
