#pragma once

#include "Design/Kit/View.h"

namespace ui {

/// Left to right, centred vertically, without spacing.
View row(Views children);
/// Top to bottom, aligned to the leading edge, without spacing.
View column(Views children);
/// Back to front, centred, as large as the largest child.
View layers(Views children);

/// Children at their ideal size, wrapped like words. `align` places each line; the default is leading.
View flow(Views children, int spacing, int rowSpacing);

/// A fixed number of equal columns, or as many as fit with widths between the two limits.
struct Columns {
    int count = 0;
    int minWidth = 0;
    int maxWidth = unbounded;
};
/// A grid that builds all its cells. For long lists use `lazyGrid`.
View grid(Views children, Columns columns, int spacing);

/// Takes the room that the other children of its row or column leave.
View spacer(int minLength = 0);
/// A fixed gap along a row or column.
View gap(int length);
/// A hairline across a row or column.
View divider(Paint color = Theme::border);

} // namespace ui
