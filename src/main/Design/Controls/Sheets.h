#pragma once

#include "Design/Kit/View.h"

namespace ui {

/// The top of a sheet: its title over a subtitle, which takes no room while it is empty, and the button that closes it.
View sheetHeader(Text title, Action close, Text subtitle = {});

/// A field under its caption.
View captioned(Text caption, View field);

} // namespace ui
