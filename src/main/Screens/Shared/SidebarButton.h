#pragma once

#include "Design/Controls/Page.h"
#include "Session/Navigation/Navigation.h"

/// For `pageHeader` and `showSidebarButton`: offers the sidebar back while it is collapsed.
inline ui::SidebarButton sidebarButton(Navigation &navigation)
{
    return {navigation.sidebarCollapsed, [&navigation] { navigation.sidebarCollapsed = false; }};
}

/// The same, offered only while `visible` holds.
inline ui::SidebarButton sidebarButton(Navigation &navigation, ui::Flag visible)
{
    return {std::move(visible), [&navigation] { navigation.sidebarCollapsed = false; }};
}
