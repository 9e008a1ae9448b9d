#pragma once

#include "Design/Kit/View.h"

/// Selectable text in a monospaced font, of which only the part in sight is laid out; or a notice if it is blank.
ui::View nativePlainTextView(ui::Text content, ui::Number zoom = 1.0);
