/*
 * Shows a clickable pill while the binding says the list is not at its end; a click sets the
 * binding to true, which also takes the pill away.
 */
#include "Design/Controls/JumpToBottom.h"

#include "Design/Kit/Conditions.h"
#include "Design/Kit/Content.h"
#include "Design/Kit/Stacks.h"

namespace ui {

View jumpToBottomPill(Binding<bool> pinnedToBottom)
{
    const View arrow = icon("arrow.down").font(Theme::Type::caption, Weight::Semibold);
    const View title = label(text("回到底部", "Jump to Bottom")).font(Theme::Type::footnote, Weight::Medium);
    // The last padding follows the background and border, so it lifts the pill without enlarging
    // it.
    return when(isNot(pinnedToBottom),
        row({arrow, title})
            .spacing(Theme::Space::tight)
            .color(Theme::ink)
            .padding(Theme::Space::medium, Theme::Space::snug)
            .background(Theme::surface.onHover(Theme::subtle), capsule)
            .border(Theme::border)
            .shadow(Theme::cardShadow, 6, 2)
            .onClick([pinnedToBottom] { pinnedToBottom.set(true); })
            .padding(0, 0, 0, Theme::Space::control));
}

} // namespace ui
