#pragma once

#include "Design/Kit/View.h"

namespace ui {

/// The way back to the end of a list that follows its end; absent while it does. Lay it over the list's bottom edge.
View jumpToBottomPill(Binding<bool> pinnedToBottom);

} // namespace ui
