/*
 * Builds status pills, empty-list placeholders and banners from texts that may change while they
 * are shown. What has nothing to say is left out: conditions on a text remove a line, button or
 * banner while it is empty, and an action that is not set gets an empty view instead. The closable
 * banners hold no state, as their cross clears the caller's binding, and that hides them.
 */
#include "Design/Controls/Notices.h"

#include "Design/Controls/BannerRow.h"
#include "Design/Controls/Banners.h"
#include "Design/Controls/Buttons.h"
#include "Design/Controls/Pictures.h"
#include "Design/Kit/Conditions.h"
#include "Design/Kit/Content.h"
#include "Design/Kit/Stacks.h"
#include "Design/StatusLabels.h"

namespace ui {

View statusPill(Text text, Text status)
{
    // `text` is read inside the closure, so the localized label is worked out from its current
    // value, not fixed when the pill is built.
    return wordedPill([text] { return localizedStatusLabel(text()); }, std::move(status));
}

View wordedPill(Text words, Text status)
{
    return label(std::move(words))
        .font(Theme::Type::caption, Weight::Semibold)
        .lineLimit(1)
        .color([status] { return Theme::statusColors(status()).fg; })
        .fixedWidth()
        .padding(Theme::Space::small, Theme::Space::nudge)
        .background([status] { return Theme::statusColors(status()).bg; }, capsule);
}

View statusPill(Text status)
{
    // The one text is both the word shown, once localized, and the key to the colours.
    return statusPill(status, status);
}

View emptyState(EmptyState state)
{
    const bool compact = state.compact;
    const View title =
        label(state.title).font(compact ? 14.5 : 16.5, Weight::Semibold).tracking(-0.2).color(Theme::ink);
    const View subtitle = label(state.subtitle)
                              .font(compact ? 12.5 : 13, Weight::Regular)
                              .lineSpacing(Theme::Type::compactLines)
                              .color(Theme::muted)
                              .maxWidth(Theme::Size::emptyState, Align::Center);
    const View action = brandButton(state.actionTitle).onClick(state.action).padding(0, Theme::Space::tight, 0, 0);

    // Two tests guard the button: without an action an empty view takes its place in the column,
    // and with one it still waits for a title that is not empty.
    const View placeholder =
        column({
                   emptyIllustration(state.artwork.value_or(inferredArtwork(state.icon)), compact ? 116 : 172),
                   column({title, when(notEmpty(state.subtitle), subtitle)})
                       .align(Align::Center)
                       .spacing(Theme::Space::tight)
                       .textAlign(Align::Center),
                   state.action ? when(notEmpty(state.actionTitle), action) : View(),
               })
            .align(Align::Center)
            .spacing(compact ? Theme::Space::control : Theme::Space::card)
            .padding(compact ? Theme::Space::section : Theme::Space::wider)
            .fill();
    // A failure fixed as empty can never appear, so the placeholder needs no condition round it.
    if (state.failure.isConstant() && state.failure().isEmpty())
        return placeholder;
    // Beside a failure it still takes its room, so that what stands around it stays where it was.
    return when(isNot(notEmpty(state.failure)), placeholder, rectangle(Theme::clear).fill());
}

View dismissButton()
{
    // The empty action holds the place of the one that errorBanner sets with its own onClick.
    return icon("xmark")
        .font(Theme::Type::caption, Weight::Semibold)
        .color(Theme::muted.onHover(Theme::ink))
        .frame(18, 18)
        .accessibleName(text("关闭", "Dismiss"))
        .onClick({});
}

View errorBanner(Text message, ErrorBannerOptions options)
{
    const View action = secondaryButton(options.actionTitle).onClick(options.action);
    const View content = bannerRow({
        .symbol = icon("exclamationmark.triangle.fill").color(Theme::danger),
        .words = label(message).color(Theme::ink).lineLimit(3).selectable(),
        .buttons = options.action ? when(notEmpty(options.actionTitle), action) : View(),
        .dismiss = options.dismiss ? dismissButton().onClick(options.dismiss) : View(),
    });
    return when(notEmpty(message),
        content.font(Theme::Type::body, Weight::Regular)
            .padding(Theme::Space::card, Theme::Space::control)
            .background(Theme::danger.opacity(0.08), Theme::Radius::medium)
            .border(Theme::danger.opacity(0.24)));
}

View dismissibleErrorBanner(Binding<QString> message)
{
    // Emptying the message makes errorBanner's own condition fail, so the banner goes without a
    // separate flag.
    return errorBanner(message, {.dismiss = [message] { message.set({}); }});
}

View noticeLine(Text message, double size, Paint color)
{
    return when(notEmpty(message), label(message).font(size).color(std::move(color)).role(Role::Alert));
}

View infoBanner(Binding<QString> message)
{
    return bannerStack({{BannerKind::notice, std::move(message)}});
}

} // namespace ui
