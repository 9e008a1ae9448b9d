#include "Screens/Panel/TabBar.h"

#include "Design/Kit.h"
#include "Screens/Panel/TabEditAction.h"
#include "Screens/Shared/SidebarButton.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

constexpr double buttonRadius = Theme::Radius::control;

QString activeTabID(const RightPanelTabs &tabs)
{
    return tabs.activeRightTab().value_or(RightArtifactTab{}).id;
}

View closeTabButton(Workspace &app, const QString &id)
{
    return icon("xmark")
        .font(Theme::Type::micro, Weight::Semibold)
        .color(Theme::muted.onHover(Theme::ink))
        .frame(Theme::Size::tabClose, Theme::Size::tabClose)
        .background(Theme::clear.onHover(Theme::selectedNav), Theme::Radius::tag)
        .help(text("关闭标签页", "Close Tab"))
        .onClick([&app, id] { app.closeRightTab(id); });
}

View tabChip(Workspace &app, const RightArtifactTab &tab)
{
    const Flag active = [&app, id = tab.id] { return activeTabID(app) == id; };
    return row({
                   icon(tab.symbol).font(Theme::Type::footnote, Weight::Medium),
                   label(tab.title)
                       .font(Theme::Type::callout, either(active, Weight::Semibold, Weight::Medium))
                       .elideMiddle()
                       .widthUpTo(Theme::Size::tabTitle),
                   closeTabButton(app, tab.id),
               })
        .spacing(Theme::Space::snug)
        .color(either(active, Theme::ink, Theme::muted))
        .padding(Theme::Space::control, 0)
        .height(Theme::Size::tab)
        .background(either(active, Theme::surface, Theme::subtle.opacity(0.55).onHover(Theme::selectedNav)),
            Theme::Radius::control)
        .border(either(active, Theme::border, Theme::clear))
        .onClick([&app, id = tab.id] { app.activeRightTabID = id; })
        .role(Role::Tab)
        .accessibleName(tab.title)
        .selected(active);
}

View newTabButton(Workspace &app)
{
    return icon("plus")
        .font(Theme::Type::small, Weight::Medium)
        .color(Theme::muted)
        .frame(Theme::Size::smallIconButton, Theme::Size::smallIconButton)
        .background(Theme::subtle.opacity(0.5).onHover(Theme::selectedNav), buttonRadius)
        .help(text("新建标签页", "New Tab"))
        .onClick([&app] { app.addNewRightTab(); });
}

View tabStrip(Workspace &app)
{
    const Scroller scroller;
    const auto revealActiveTab = [&app, scroller] {
        // The last tab brings the new-tab button along.
        if (app.activeRightTab() == app.rightTabs.value().last())
            scroller.scrollToBottom();
        else
            scroller.scrollTo(activeTabID(app));
    };
    const View chips = forEach(app.rightTabs, [&app](const RightArtifactTab &tab) { return tabChip(app, tab); });
    return horizontalScroll(
        row({chips, newTabButton(app)}).spacing(Theme::Space::tight), {.indicator = false, .scroller = scroller})
        .onSize([=](QSize) { revealActiveTab(); })
        .onChange([&app] { return app.activeRightTab(); }, revealActiveTab);
}

View editButton(const TabEditAction &action)
{
    return row({icon("square.and.pencil", Theme::Type::caption), label(text("编辑", "Edit"))})
        .spacing(Theme::Space::tight)
        .font(Theme::Type::footnote, Weight::Medium)
        .color(Theme::ink)
        .padding(Theme::Space::control, 0)
        .height(Theme::Size::tabBarChip)
        .fixedWidth()
        .background(Theme::surface.onHover(Theme::subtle), buttonRadius)
        .border(Theme::border)
        .help(action.help)
        .onClick(action.run);
}

View activeTabEditButton(Workspace &app)
{
    return switchOn([&app] { return app.activeRightTab(); },
        [&app](const auto &) {
            const std::optional<TabEditAction> action = activeTabEditAction(app);
            return action ? editButton(*action) : View();
        });
}

View expandButton(Workspace &app)
{
    const Flag expanded = app.rightPanelExpanded;
    return icon(either(expanded, u"arrow.down.right.and.arrow.up.left"_s, u"arrow.up.left.and.arrow.down.right"_s))
        .font(Theme::Type::small, Weight::Medium)
        .color(Theme::muted)
        .frame(Theme::Size::iconButton, Theme::Size::iconButton)
        .background(Theme::clear.onHover(Theme::selectedNav), buttonRadius)
        .help(either(
            expanded, text("恢复分屏显示聊天", "Restore Split View"), text("全宽展开右侧预览", "Expand Preview")))
        .onClick([&app] { app.rightPanelExpanded = !app.rightPanelExpanded; });
}

View closePanelButton(Workspace &app)
{
    return icon("sidebar.right")
        .font(Theme::Type::emphasis, Weight::Medium)
        .color(Theme::ink)
        .frame(Theme::Size::iconButton, Theme::Size::iconButton)
        .background(Theme::subtle.opacity(0.75).onHover(Theme::selectedNav), buttonRadius)
        .help(text("收起右侧文件预览", "Hide File Preview"))
        .onClick([&app] { app.toggleRightPanel(); });
}

} // namespace

View tabBar(Workspace &app)
{
    // In the split view the chat's own toolbar offers the sidebar.
    const Flag offersSidebar = [&app] { return app.sidebarCollapsed && app.rightPanelExpanded; };
    return row({
                   showSidebarButton(sidebarButton(app, offersSidebar)),
                   tabStrip(app),
                   spacer(Theme::Space::tight),
                   activeTabEditButton(app),
                   expandButton(app),
                   closePanelButton(app),
               })
        .spacing(Theme::Space::snug)
        .padding(Theme::Space::medium, 0)
        .height(Theme::Size::panelBar)
        .background(Theme::listPane);
}
