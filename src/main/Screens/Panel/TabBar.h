#pragma once

#include "Design/Kit/View.h"

class Workspace;

/// The top of the right panel: a chip for each tab, and the buttons that edit, expand and hide.
ui::View tabBar(Workspace &app);
