#pragma once

#include "Design/Engine/Element.h"
#include "Design/Kit/Rows.h"
#include "Design/Kit/Stacks.h"

namespace ui {

/// Calls `apply` with the rows' keys now and whenever the items change. A key that repeats is made unique, so a
/// service that sends an id twice gets two rows.
void watchKeys(Element &owner, Rows &rows, std::function<void(const QStringList &)> apply);

struct ColumnPlan {
    int count = 1;
    int width = 0;
};
ColumnPlan planColumns(Columns columns, int room, int spacing);

} // namespace ui
