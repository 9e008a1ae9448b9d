#pragma once

#include "Design/Kit/View.h"

class Workspace;

/// The screen of the selected section. Each starts afresh when it is selected, except for the chat, which is only
/// hidden, so that its draft and a streaming answer survive a visit elsewhere.
ui::View contentArea(Workspace &app);

/// The width of the chat while the right panel stands beside it.
int chatColumnWidth(int areaWidth);
