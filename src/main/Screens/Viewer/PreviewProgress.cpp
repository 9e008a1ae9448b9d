/*
 * Draws the two signs that loading is under way: a centred spinner that fills its pane, and a
 * small capsule with a background and border of its own, so that it stays legible on top of other
 * content.
 */
#include "Screens/Viewer/PreviewProgress.h"

#include "Design/Kit.h"

using namespace ui;

View loadingPreview(Text message)
{
    return column({spinner(Theme::Size::paneSpinner), label(std::move(message))})
        .align(Align::Center)
        .spacing(Theme::Space::control)
        .font(Theme::Type::callout)
        .color(Theme::muted)
        .fill();
}

View loadingBadge()
{
    return row({spinner(Theme::Size::inlineSpinner), label(text("加载中…", "Loading…"))})
        .spacing(Theme::Space::snug)
        .font(Theme::Type::footnote, Weight::Medium)
        .color(Theme::muted)
        .padding(Theme::Space::control, Theme::Space::snug)
        .background(Theme::surface.opacity(0.94), capsule)
        .border(Theme::border)
        .shadow(Theme::cardShadow, 6, 2);
}
