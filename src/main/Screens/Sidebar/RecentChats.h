#pragma once

#include "Design/Kit/View.h"
#include "Screens/Sidebar/SidebarModel.h"

/// The sidebar's list of conversations, which can be folded away and searched by title.
ui::View recentChatsSection(SidebarModel *model);
