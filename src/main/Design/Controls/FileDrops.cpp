/*
 * Turns a view into a target for dropped files and covers it with a message while they hover. One
 * binding ties the two together: the drop handler and the condition that shows the overlay are
 * both given it.
 */
#include "Design/Controls/FileDrops.h"

#include "Core/FileNames.h"
#include "Design/Kit/Conditions.h"
#include "Design/Kit/Content.h"
#include "Design/Kit/Stacks.h"

namespace ui {

View dropOverlay(const DesktopDropOverlay &overlay)
{
    const View message = column({
        icon(overlay.icon)
            .font(Theme::Type::display, Weight::Light)
            .frame(60, 60)
            .background(Theme::subtle, overlay.cornerRadius),
        label(overlay.title).font(Theme::Type::title3, Weight::Semibold),
        label(overlay.subtitle)
            .font(Theme::Type::callout)
            .color(Theme::muted)
            .maxWidth(Theme::Size::paneMessage, Align::Center),
    });
    // The inner padding and opaque background make a panel round the message; what comes after
    // fill() applies to the whole area, so the order of these modifiers matters.
    return message.spacing(Theme::Space::control)
        .align(Align::Center)
        .color(Theme::ink)
        .textAlign(Align::Center)
        .padding(Theme::Space::page)
        .background(Theme::background, overlay.cornerRadius)
        .fill()
        .background(Theme::background.opacity(0.92), overlay.cornerRadius)
        .dashedBorder(Theme::borderStrong, 2, 7, 5)
        .padding(Theme::Space::medium)
        .ignoresPointer();
}

View acceptFileDrops(const View &content, const DesktopDropOverlay &overlay,
    std::function<void(QStringList)> onComplete, Binding<bool> targeted)
{
    return content.overlay(when(targeted, dropOverlay(overlay)))
        .onDrop([onComplete](const QList<QUrl> &files) { onComplete(localPaths(files)); }, targeted);
}

} // namespace ui
