/*
 * Derives flags from other bindings; a constant text gives a constant flag, others are reread.
 */
#include "Design/Kit/Bound.h"

namespace ui {

Flag isNot(Flag flag)
{
    return [flag = std::move(flag)] { return !flag(); };
}

Flag notEmpty(Text text)
{
    if (text.isConstant())
        return !text().isEmpty();
    return [text = std::move(text)] { return !text().isEmpty(); };
}

} // namespace ui
