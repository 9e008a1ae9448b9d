#pragma once

#include "Design/Controls/Banners.h"
#include "Design/Kit/View.h"

/// Selectable text in a monospaced font, of which only the part in sight is laid out; or a notice if it is blank.
ui::View nativePlainTextView(ui::Text content, ui::Number zoom = 1.0);

/// A document's text in place of the rendering that it could not have, under the line that says why.
ui::View plainTextInstead(ui::Banner why, ui::Text content, ui::Number zoom = 1.0);
