#include "Design/Controls/Sheets.h"

#include "Design/Controls/Buttons.h"
#include "Design/Kit/Conditions.h"
#include "Design/Kit/Content.h"
#include "Design/Kit/Stacks.h"

namespace ui {

View sheetHeader(Text title, Action close, Text subtitle)
{
    const View words = column({
        label(std::move(title)).font(Theme::Type::title3, Weight::Semibold).role(Role::Heading),
        when(notEmpty(subtitle), label(subtitle).font(12).color(Theme::muted)),
    });
    return row({words.spacing(2), spacer(8), closeButton().onClick(std::move(close))});
}

View captioned(Text caption, View field)
{
    return column({label(std::move(caption)).font(12.5, Weight::Medium).color(Theme::muted), std::move(field)})
        .spacing(6);
}

} // namespace ui
