/*
 * Gives a list card its padding, fill, border and shadow, with the open card's look overriding
 * that of its layout.
 */
#include "Screens/Library/LibraryCard.h"

#include "Design/Kit.h"

using namespace ui;

View libraryCard(View content, Flag active, bool inGrid, double radius)
{
    // Grid or list is settled once at the call; active is read through either, so the look can
    // follow it.
    const Color fill = inGrid ? Theme::surface : Theme::clear;
    const Color shadow = inGrid ? Theme::cardShadow : Theme::clear;
    const Color edge = Theme::border.opacity(inGrid ? 0.9 : 0.7);
    return content.padding(inGrid ? 14 : 10)
        .fillWidth()
        .background(either(active, Theme::surface, fill), radius)
        .border(either(active, Theme::borderStrong, edge), either(active, 1.25, 1.0))
        .shadow(either(active, Theme::cardShadow, shadow), either(active, 5.0, 3.0), 1);
}
