/*
 * Draws a name's upper-cased initial, read in a binding; the square frame turns the capsule into a
 * disc.
 */
#include "Screens/Shared/Avatar.h"

#include "Core/TextRules.h"
#include "Design/Kit.h"

using namespace ui;

View avatar(Text name, int side)
{
    return label([=] { return firstCharacters(name(), 1).toUpper(); })
        .color(Theme::accentInk)
        .frame(side, side)
        .background(Theme::accentSoft, capsule);
}
