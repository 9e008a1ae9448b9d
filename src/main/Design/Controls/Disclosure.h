#pragma once

#include "Design/Kit/View.h"

namespace ui {

/// A title after a chevron, which shows and hides the content under it. Collapsed unless `expanded` says otherwise.
View disclosure(Text title, View content, Binding<bool> expanded = {});

} // namespace ui
