#pragma once

#include "Design/Kit/View.h"

namespace ui {

/// Selectable Markdown, as wide as it is offered and as high as its text. The text may stream: a longer one is shown at
/// most once a frame, and only its last block is laid out again. All sizes derive from `fontSize`, that of body text.
View markdown(Text text, double fontSize = 14);

} // namespace ui
