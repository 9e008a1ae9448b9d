#pragma once

#include "Design/Kit.h"

/// The ground of any row of the sidebar. `accentSoft` and `subtle` would not do: they are the light sidebar's colour.
inline ui::Paint rowFill(ui::Flag selected)
{
    return ui::either(selected, Theme::selectedNav, Theme::clear.onHover(Theme::selectedNav.opacity(0.55)));
}
