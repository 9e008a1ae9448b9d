/*
 * Puts an editor sheet together from a SheetFrame: a header block with errors and lead, the form,
 * then a footer. Helpers build header and footer, and whether the footer is empty decides both if
 * it is added and how much room the form leaves below itself. Some gaps are split between
 * neighbours, so the paddings on both sides of one must be changed together.
 */
#include "Design/Controls/Sheets.h"

#include "Design/Controls/Buttons.h"
#include "Design/Kit/Conditions.h"
#include "Design/Kit/Content.h"
#include "Design/Kit/Scrolling.h"
#include "Design/Kit/Stacks.h"

namespace ui {

namespace {

constexpr int sheetGap = Theme::Space::card;

View headerOf(const SheetFrame &frame)
{
    const Text subtitle = frame.subtitle;
    const View words = column({
        label(frame.title).font(Theme::Type::title2, Weight::Semibold).role(Role::Heading),
        when(notEmpty(subtitle),
            label(subtitle).font(Theme::Type::small).color(frame.subtitleColor).monospacedDigits().lineLimit(2)),
    });
    Views parts{words.spacing(Theme::Space::nudge).layoutPriority(1), spacer(Theme::Space::small)};
    parts.insert(parts.end(), frame.actions.begin(), frame.actions.end());
    // Added after the actions, so the cross is the last thing in the header.
    if (frame.close)
        parts.push_back(closeButton().onClick(frame.close));
    return row(std::move(parts)).spacing(Theme::Space::small);
}

View footerOf(const SheetFrame &frame)
{
    // sheetFrame tests for this empty view to choose the form's bottom margin.
    if (frame.footer.empty() && frame.footerLead.isEmpty())
        return View();
    Views parts{frame.footerLead, spacer()};
    parts.insert(parts.end(), frame.footer.begin(), frame.footer.end());
    return row(std::move(parts)).spacing(Theme::Space::small);
}

} // namespace

View sheetFrame(SheetFrame frame, View form)
{
    const int margin = Theme::Space::sheet;
    const View footer = footerOf(frame);
    const View top = column({headerOf(frame), bannerStack(frame.errors), frame.lead}).spacing(sheetGap);
    // The form's margins are its own, so that a form that scrolls does so up to the sheet's edges; above it they make
    // the usual gap under the header.
    const int above = sheetGap - Theme::Space::medium;
    // With a footer the form ends in the ordinary gap, as the footer adds no room above itself;
    // without one it must supply the sheet's margin.
    const View body = form.padding(margin, above, margin, footer.isEmpty() ? margin : sheetGap);
    const View content = column({
        top.padding(margin, margin, margin, Theme::Space::medium),
        when(frame.scrolls, scroll(body).fill(), body),
        footer.isEmpty() ? View() : footer.padding(margin, 0, margin, margin),
    });
    if (frame.height > 0)
        return content.frame(frame.width, frame.height, Align::Top);
    return content.width(frame.width);
}

View captioned(Text caption, View field)
{
    return column(
        {label(std::move(caption)).font(Theme::Type::callout, Weight::Medium).color(Theme::muted), std::move(field)})
        .spacing(Theme::Space::snug);
}

} // namespace ui
