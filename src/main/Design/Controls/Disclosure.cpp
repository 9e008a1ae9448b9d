/*
 * Puts a clickable header above content that shows while a bound flag holds. The flag belongs to
 * the caller, so setting it from outside also opens the content and turns the chevron from 0 to 90
 * degrees.
 */
#include "Design/Controls/Disclosure.h"

#include "Design/Kit/Conditions.h"
#include "Design/Kit/Content.h"
#include "Design/Kit/Motion.h"
#include "Design/Kit/Stacks.h"

namespace ui {

View disclosure(Text title, View content, Binding<bool> expanded)
{
    const Number angle = animated(either(expanded, 90.0, 0.0), shortMotion);
    const View header =
        row({icon("chevron.right").font(Theme::Type::micro, Weight::Bold).rotation(angle), label(title)})
            .spacing(Theme::Space::snug)
            .padding(0, Theme::Space::nudge, Theme::Space::tight, Theme::Space::nudge)
            .onClick([expanded] { expanded.set(!expanded()); })
            .selected(expanded);
    return column({header, when(expanded, content)});
}

} // namespace ui
