/*
 * Turns a list of banners into one group of views, each shown while its message has text. Every
 * banner gets a dismiss action that writes to the caller's message binding, then takes the form of
 * the shared error banner or of a row with symbol, words and buttons. The stack adds width,
 * margins and the appear action around that.
 */
#include "Design/Controls/Banners.h"

#include "Design/Controls/BannerRow.h"
#include "Design/Controls/Buttons.h"
#include "Design/Controls/Notices.h"
#include "Design/Kit/Conditions.h"
#include "Design/Kit/Content.h"
#include "Design/Kit/Stacks.h"

namespace ui {

namespace {

View symbolOf(BannerKind kind)
{
    if (kind == BannerKind::information)
        return icon("info.circle.fill").color(Theme::muted);
    return icon("checkmark.circle.fill").color(Theme::success);
}

View bannerOf(const Banner &banner)
{
    const Binding<QString> message = banner.message;
    // The message is emptied first, so `then` already finds it empty when it runs.
    const Action dismiss = [message, then = banner.onDismiss] {
        message.set({});
        if (then)
            then();
    };
    if (banner.kind == BannerKind::error)
        return errorBanner(message, {.actionTitle = banner.actionTitle, .action = banner.action, .dismiss = dismiss});

    const View action = secondaryButton(banner.actionTitle).onClick(banner.action);
    // Without an action there is no button, whatever the title says; with one, the button still
    // waits for a title that is not empty.
    const View content = bannerRow(
        {
            .symbol = symbolOf(banner.kind),
            .words = label(message).color(Theme::ink).lineLimit(3).selectable(),
            .buttons = banner.action ? when(notEmpty(banner.actionTitle), action) : View(),
            .dismiss = dismissButton().onClick(dismiss),
        },
        8);
    return when(notEmpty(message),
        content.font(Theme::Type::body, Weight::Regular)
            .padding(Theme::Space::card, Theme::Space::control)
            .background(Theme::surface, Theme::Radius::card)
            .border(Theme::border));
}

} // namespace

View bannerStack(QList<Banner> banners, BannerStackOptions options)
{
    Views shown;
    for (const Banner &banner : banners) {
        View placed = bannerOf(banner);
        if (options.maxWidth != unbounded)
            placed = placed.maxWidth(options.maxWidth).fillWidth(Align::Center);
        // Padding follows the width limit, so the margins lie outside `maxWidth` rather than
        // eating into it.
        placed = placed.padding(
            options.margins.left(), options.margins.top(), options.margins.right(), options.margins.bottom());
        if (options.onShown)
            placed = placed.onAppear(options.onShown);
        // The banner tests its message itself, but the padding added here lies outside that test
        // and would leave a gap for an empty message.
        shown.push_back(when(notEmpty(banner.message), placed));
    }
    return group(shown);
}

} // namespace ui
