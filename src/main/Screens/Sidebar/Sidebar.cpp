/*
 * Lays out the window's left column from top to bottom: a header, the section rows with the recent
 * chats below them in one scroll area, and the account row. `sidebar` hands `sidebarColumn` to
 * `withModel`, which makes the model and gives the view its hold on it. Clicks on a section go out
 * through the workspace, and the marking comes back through `isSelected`, which reads the
 * workspace's current section. The rows therefore keep no selected state of their own.
 */
#include "Screens/Sidebar/Sidebar.h"

#include "Design/Kit.h"
#include "Platform/SystemPreferences.h"
#include "Screens/Shared/Avatar.h"
#include "Screens/Shared/WithModel.h"
#include "Screens/Sidebar/RecentChats.h"
#include "Screens/Sidebar/RowFill.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

constexpr Color liveDot = Color::dynamic(0xFF3B30, 0xFF453A);

// Hiding only sets `sidebarCollapsed`; a page offers the way back through `sidebarButton`, which
// clears the same flag.
View header(Workspace &app)
{
    const View hideButton =
        icon("sidebar.left")
            .font(Theme::Type::emphasis, Weight::Medium)
            .color(Theme::muted)
            .frame(Theme::Size::iconButton, Theme::Size::iconButton)
            .background(Theme::clear.onHover(Theme::selectedNav), Theme::Radius::control)
            .help(text("收起侧边栏 (%1)", "Hide Sidebar (%1)").arg(shortcutText(Qt::CTRL | Qt::Key_Backslash)))
            .onClick([&app] { app.sidebarCollapsed = true; });
    return row({brandBadge(Theme::Size::sidebarBadge), label("Quorvanta").font(Theme::Type::title3, Weight::Semibold),
                   spacer(), hideButton})
        .spacing(Theme::Space::small)
        .padding(Theme::Space::card);
}

// Chat and live are the only sections with a mark; for the others an empty view comes back, which
// leaves the end of the row bare.
View trailingMark(Workspace &app, WorkspaceSection section)
{
    if (section == WorkspaceSection::chat)
        return label(shortcutText(Qt::CTRL | Qt::Key_N)).font(Theme::Type::tiny, Weight::Medium).color(Theme::muted);
    // The dot is a bare circle, so the name and the image role are what a screen reader has to go
    // by.
    if (section == WorkspaceSection::live)
        return when(app.streaming,
            circle(liveDot, Theme::Size::sidebarLiveDot).accessibleName(text("转写中", "Live")).role(Role::Image));
    return {};
}

// The accessible name is set to the title alone, as the row also holds a glyph and perhaps a
// shortcut or a dot.
View sidebarItem(SidebarModel *model, WorkspaceSection section)
{
    // The row asks the model rather than comparing sections itself, because Chat is unmarked while
    // a conversation is open.
    const Flag selected = [=] { return model->isSelected(section); };
    const Paint glyphColor = either(selected, Theme::ink, Theme::muted.onHover(Theme::ink.opacity(0.82)));
    const View name = label(title(section))
                          .font(Theme::Type::emphasis, either(selected, Weight::Semibold, Weight::Regular))
                          .color(either(selected, Theme::ink, Theme::ink.opacity(0.86)))
                          .lineLimit(1);
    return row({glyph(iconly(section), Theme::Type::title3).color(glyphColor).width(Theme::Size::sidebarIcon), name,
                   spacer(), trailingMark(model->app, section)})
        .spacing(Theme::Space::small)
        .padding(Theme::Space::control, 0)
        .height(Theme::Size::sidebarRow)
        .background(rowFill(selected), Theme::Radius::control)
        .onClick([=] { model->app.openSectionFromSidebar(section); })
        .accessibleName(title(section))
        .selected(selected);
}

View sectionGroup(SidebarModel *model, WorkspaceSectionGroup group)
{
    Views rows{label(title(group))
            .font(Theme::Type::caption, Weight::Semibold)
            .color(Theme::muted)
            .padding(Theme::Space::control, 0, Theme::Space::control, Theme::Space::nudge)};
    for (const WorkspaceSection section : sectionsOf(group))
        rows.push_back(sidebarItem(model, section));
    return column(std::move(rows)).spacing(Theme::Space::nudge);
}

// Recent chats go in as the last block, so they scroll together with the sections, while the
// header and the account area stay outside the scroll.
View navigation(SidebarModel *model)
{
    Views blocks;
    for (const WorkspaceSectionGroup group : allSectionGroups)
        blocks.push_back(sectionGroup(model, group));
    blocks.push_back(recentChatsSection(model));
    return scroll(column(std::move(blocks))
            .spacing(Theme::Space::card)
            .padding(Theme::Space::control, 0, Theme::Space::control, Theme::Space::small));
}

// Has no click action or selected state yet; `accountArea` adds both, so that this button and the
// settings button act alike.
View profileButton(SidebarModel *model, Flag selected)
{
    const Text name = [=] { return model->accountLabel(); };
    const View face = avatar(name, Theme::Size::sidebarAvatar)
                          .border(Theme::accent.opacity(0.22))
                          .font(Theme::Type::small, Weight::Bold);
    return row({face, label(name).font(Theme::Type::callout, Weight::Semibold).lineLimit(1)})
        .spacing(Theme::Space::small)
        .fillWidth()
        .padding(Theme::Space::snug, Theme::Space::snug)
        .background(rowFill(selected), Theme::Radius::control)
        .help(text("个人资料与设置", "Profile & Settings"));
}

View settingsButton(Flag selected)
{
    // Matters only while the button is unselected: the selected ground is `selectedNav` already,
    // the colour that hovering gives here.
    const Color resting = Theme::subtle.opacity(0.75).onHover(Theme::selectedNav);
    return glyph("setting", Theme::Type::settingsGlyph)
        .color(either(selected, Theme::ink, Theme::muted))
        .frame(Theme::Size::iconButton, Theme::Size::iconButton)
        .background(either(selected, Theme::selectedNav, resting), capsule)
        .help(text("设置 (%1)", "Settings (%1)").arg(shortcutText(Qt::CTRL | Qt::Key_Comma)));
}

View accountArea(SidebarModel *model)
{
    // Both buttons open the settings section and share this one flag, so they are marked together.
    const Flag selected = [=] { return model->isSelected(WorkspaceSection::settings); };
    const Action openSettings = [=] { model->app.openSectionFromSidebar(WorkspaceSection::settings); };
    const View buttons = row({
        profileButton(model, selected).onClick(openSettings).selected(selected),
        settingsButton(selected).onClick(openSettings).selected(selected),
    });
    return buttons.spacing(Theme::Space::snug).padding(Theme::Space::control);
}

View sidebarColumn(SidebarModel *model)
{
    return column({header(model->app), navigation(model), gap(Theme::Space::snug), divider(), accountArea(model)})
        .color(Theme::ink)
        .width(Theme::Size::sidebar);
}

} // namespace

View sidebar(Workspace &app)
{
    return withModel(sidebarColumn, app);
}
