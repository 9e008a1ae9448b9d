/*
 * Sets words in reading type, selectable for copying, on a subtle rounded background; placing the
 * bubble is left to the caller.
 */
#include "Screens/Shared/MessageBubble.h"

#include "Design/Kit.h"

using namespace ui;

View messageBubble(Text words)
{
    return label(std::move(words))
        .font(Theme::Type::reading)
        .lineSpacing(Theme::Type::readingLines)
        .tracking(-0.1)
        .color(Theme::ink)
        .selectable()
        .padding(Theme::Space::card, Theme::Space::control)
        .background(Theme::subtle, Theme::Radius::card);
}
