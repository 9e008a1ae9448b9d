/*
 * Gives clickable and selectable cards one body, with surface, border, shadow and hover scope, and
 * leaves only the border and the click to each kind.
 */
#include "Design/Controls/Cards.h"

#include "Design/Kit/Bound.h"

namespace ui {

namespace {

/// The look of `desktopCard`, with a border of its own.
View card(const View &content, Paint border, Number borderWidth, double radius)
{
    return content.background(Theme::surface.onHover(Theme::subtle), radius)
        .border(std::move(border), std::move(borderWidth))
        .shadow(Theme::cardShadow, 8, 2)
        .hoverScope();
}

} // namespace

View clickableCard(View content, Action action, double radius)
{
    return card(content, Theme::border.onHover(Theme::borderStrong), 1, radius).onClick(std::move(action));
}

View selectableCard(View content, Flag selected, Action select)
{
    // A chosen card keeps the strong border that others get under the pointer, and its width of
    // 1.5 rather than 1 still tells the two apart.
    const Paint border = either(selected, Theme::borderStrong, Theme::border.onHover(Theme::borderStrong));
    return card(content, border, either(selected, 1.5, 1.0), Theme::Radius::card)
        .onClick(std::move(select))
        .selected(std::move(selected));
}

} // namespace ui
