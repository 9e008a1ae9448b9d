#pragma once

#include "Design/Kit/View.h"

// Give each of these its action with `.onClick(...)`.

namespace ui {

enum class ButtonVariant { Primary, Brand, Secondary, Danger, SubtleDanger };

/// The shared action style around any content.
View actionButton(Bound<ButtonVariant> variant, View content);
/// The same across the width offered, its content centred.
View wideActionButton(Bound<ButtonVariant> variant, View content);
/// A title, after a symbol if one is named.
View actionButton(Bound<ButtonVariant> variant, Text title, Text symbol = {});

View primaryButton(Text title, Text symbol = {});
View brandButton(Text title, Text symbol = {});
View secondaryButton(Text title, Text symbol = {});
View dangerButton(Text title, Text symbol = {});
View subtleDangerButton(Text title, Text symbol = {});

/// The brand button that saves: "Save", or `title`, saying "Saving…" while `saving` holds.
View saveButton(Flag saving);
View saveButton(Flag saving, Text title);

/// A borderless 30-point icon button. A destructive one turns red under the pointer.
View quietIconButton(Text symbol, Text help, bool destructive = false);

/// The cross in the corner of a sheet.
View closeButton();

} // namespace ui
