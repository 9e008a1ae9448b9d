#pragma once

#include "Design/Controls/Page.h"
#include "Session/Navigation/Navigation.h"

/// For `pageHeader`: offers the sidebar back while it is collapsed.
inline ui::SidebarButton sidebarButton(Navigation &navigation)
{
    return {navigation.sidebarCollapsed, [&navigation] { navigation.sidebarCollapsed = false; }};
}
