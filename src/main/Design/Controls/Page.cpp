/*
 * Supplies the parts of a page's top bar, a fixed dark tint and a wrapper that inverts pictures.
 * The header puts the sidebar's button first, then the leading views, and a spacer that pushes the
 * trailing ones to the far end.
 */
#include "Design/Controls/Page.h"

#include "Design/Kit/Conditions.h"
#include "Design/Kit/Content.h"
#include "Design/Kit/Stacks.h"
#include "Platform/SystemPreferences.h"

namespace ui {

View pageTitle(Text title)
{
    return label(std::move(title))
        .font(Theme::Type::page, Weight::Semibold)
        .tracking(-0.3)
        .color(Theme::ink)
        .lineLimit(1)
        .role(Role::Heading);
}

View showSidebarButton(SidebarButton sidebar)
{
    const View button =
        icon("sidebar.left")
            .font(Theme::Type::emphasis, Weight::Medium)
            .color(Theme::muted)
            .frame(30, 30)
            .background(Theme::subtle.opacity(0.7).onHover(Theme::selectedNav), Theme::Radius::control)
            .help(text("展开侧边栏 (%1)", "Show Sidebar (%1)").arg(shortcutText(Qt::CTRL | Qt::Key_Backslash)))
            .onClick(std::move(sidebar.show));
    return when(std::move(sidebar.visible), button);
}

View pageHeader(SidebarButton sidebar, Views leading, Views trailing)
{
    return row({
                   showSidebarButton(std::move(sidebar)),
                   group(std::move(leading)),
                   spacer(Theme::Space::small),
                   group(std::move(trailing)),
               })
        .spacing(Theme::Space::control)
        .padding(Theme::Space::page, 0)
        .height(54);
}

View tabDivider()
{
    return rectangle(Theme::border).frame(1, 14).padding(Theme::Space::snug, 0);
}

View frosted(double radius)
{
    return rectangle(Color::fixed(0x1C1C1E).opacity(0.72), radius);
}

Bound<QImage> conditionalInvert(Bound<QImage> picture, Flag active)
{
    return [=] {
        // A QImage shares its pixels until one copy is changed, so the inversion below leaves the
        // source picture as it was.
        QImage shown = picture();
        if (active()) {
            // ARGB32 keeps alpha apart from the colours, and invertPixels() leaves alpha alone by
            // default: opaque black becomes opaque white and clear pixels stay clear.
            shown.convertTo(QImage::Format_ARGB32);
            shown.invertPixels();
        }
        return shown;
    };
}

} // namespace ui
