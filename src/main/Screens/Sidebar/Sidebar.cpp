#include "Screens/Sidebar/Sidebar.h"

#include "Core/TextRules.h"
#include "Design/Kit.h"
#include "Platform/SystemPreferences.h"
#include "Screens/Sidebar/RecentChats.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

constexpr int sidebarWidth = 234;
constexpr Color liveDot = Color::dynamic(0xFF3B30, 0xFF453A);

View header(Workspace &app)
{
    const View hideButton =
        icon("sidebar.left")
            .font(13.5, Weight::Medium)
            .color(Theme::muted)
            .frame(28, 28)
            .background(Theme::clear.onHover(Theme::selectedNav), 8)
            .help(text("收起侧边栏 (%1)", "Hide Sidebar (%1)").arg(shortcutText(Qt::CTRL | Qt::Key_Backslash)))
            .onClick([&app] { app.sidebarCollapsed = true; });
    return row({brandBadge(28), label("Quorvanta").font(16, Weight::Semibold), spacer(), hideButton})
        .spacing(9)
        .padding(14, 14, 14, 14);
}

View trailingMark(Workspace &app, WorkspaceSection section)
{
    if (section == WorkspaceSection::chat)
        return label(shortcutText(Qt::CTRL | Qt::Key_N)).font(10.5, Weight::Medium).color(Theme::muted);
    if (section == WorkspaceSection::live)
        return when(app.streaming, circle(liveDot, 7).accessibleName(text("转写中", "Live")).role(Role::Image));
    return {};
}

View sidebarItem(Workspace &app, WorkspaceSection section)
{
    // While a conversation is open, its row among the recent chats is marked instead of "New Chat".
    const Flag selected = [&app, section] {
        return app.section.value() == section
            && (section != WorkspaceSection::chat || !app.activeConversationID.value());
    };
    return row({
                   glyph(iconly(section), 16)
                       .color(either(selected, Theme::ink, Theme::muted.onHover(Theme::ink.opacity(0.82))))
                       .width(20),
                   label(title(section))
                       .font(13.5, either(selected, Weight::Semibold, Weight::Regular))
                       .color(either(selected, Theme::ink, Theme::ink.opacity(0.86)))
                       .lineLimit(1),
                   spacer(),
                   trailingMark(app, section),
               })
        .spacing(9)
        .padding(10, 0)
        .height(34)
        .background(either(selected, Theme::selectedNav, Theme::clear.onHover(Theme::selectedNav.opacity(0.55))), 8.5)
        .onClick([&app, section] { app.openSectionFromSidebar(section); })
        .accessibleName(title(section))
        .selected(selected);
}

View sectionGroup(Workspace &app, WorkspaceSectionGroup group)
{
    Views rows{label(title(group)).font(11, Weight::Semibold).color(Theme::muted).padding(10, 0, 10, 2)};
    for (const WorkspaceSection section : sectionsOf(group))
        rows.push_back(sidebarItem(app, section));
    return column(std::move(rows)).spacing(2);
}

View navigation(Workspace &app)
{
    Views blocks;
    for (const WorkspaceSectionGroup group : allSectionGroups)
        blocks.push_back(sectionGroup(app, group));
    blocks.push_back(recentChatsSection(app));
    return scroll(column(std::move(blocks)).spacing(14).padding(10, 0, 10, 8));
}

View avatar(const Text &name)
{
    return label([=] { return firstCharacters(name(), 1).toUpper(); })
        .font(12, Weight::Bold)
        .color(Theme::accentInk)
        .frame(26, 26)
        .background(Theme::accentSoft, capsule)
        .border(Theme::accent.opacity(0.22));
}

View accountArea(Workspace &app)
{
    const Flag selected = [&app] { return app.section.value() == WorkspaceSection::settings; };
    const Text name = [&app] { return app.session.value().value_or(AuthSession()).user.displayLabel(); };
    const Action openSettings = [&app] { app.openSectionFromSidebar(WorkspaceSection::settings); };

    const View profileButton =
        row({avatar(name), label(name).font(12.5, Weight::Semibold).lineLimit(1)})
            .spacing(8)
            .fillWidth()
            .padding(6, 5)
            .background(either(selected, Theme::selectedNav, Theme::clear.onHover(Theme::selectedNav.opacity(0.55))), 8)
            .help(text("个人资料与设置", "Profile & Settings"))
            .onClick(openSettings)
            .selected(selected);
    const View settingsButton =
        glyph("setting", 15)
            .color(either(selected, Theme::ink, Theme::muted))
            .frame(28, 28)
            .background(
                either(selected, Theme::selectedNav, Theme::subtle.opacity(0.75).onHover(Theme::selectedNav)), capsule)
            .help(text("设置 (%1)", "Settings (%1)").arg(shortcutText(Qt::CTRL | Qt::Key_Comma)))
            .onClick(openSettings)
            .selected(selected);
    return row({profileButton, settingsButton}).spacing(6).padding(10);
}

} // namespace

View sidebar(Workspace &app)
{
    return column({header(app), navigation(app), gap(6), divider(), accountArea(app)})
        .color(Theme::ink)
        .width(sidebarWidth);
}
