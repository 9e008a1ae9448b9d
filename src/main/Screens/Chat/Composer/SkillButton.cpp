/*
 * Builds the button that shows the chosen skill and the popover list it opens, both driven by the
 * skill id kept in the chat context. Clicking the button flips its open state, which the popover
 * shares; clicking a row stores that skill's id and closes the popover. The icon, title and
 * colours are computed from the context whenever they are read, so a choice needs no further call
 * to update the button.
 */
#include "Screens/Chat/Composer/SkillButton.h"

#include "Design/Kit.h"
#include "Screens/Chat/State/ChatContext.h"

using namespace ui;

namespace {

View skillRow(const DesktopChatSkill &skill, bool selected, Action choose)
{
    const Color highlight = Theme::subtle.opacity(0.85);
    const View words = column({
        label(skill.title()).font(Theme::Type::body, selected ? Weight::Semibold : Weight::Regular).lineLimit(1),
        label(skill.subtitle()).font(Theme::Type::caption).color(Theme::muted).lineLimit(1),
    });
    return row({
                   icon(skill.symbol, Theme::Type::callout)
                       .color(selected ? Theme::ink : Theme::muted)
                       .width(Theme::Size::menuIcon),
                   words.spacing(Theme::Space::hairline).fillWidth(),
                   when(selected, icon("checkmark").font(Theme::Type::footnote, Weight::Semibold)),
               })
        .spacing(Theme::Space::small)
        .color(Theme::ink)
        .padding(Theme::Space::control, Theme::Space::small)
        .background(selected ? highlight : Theme::clear.onHover(highlight), Theme::Radius::control)
        .onClick(std::move(choose))
        .accessibleName(skill.title())
        .selected(selected);
}

View skillList(ChatContext *context, const State<bool> &open)
{
    return [=] {
        Views rows;
        for (const DesktopChatSkill &skill : DesktopChatSkill::all()) {
            // The handler captures a copy of the skill, not a reference into the list, so it stays
            // valid after the loop ends. Clicking the row that is already selected stores the same
            // id again and does not clear it.
            rows.push_back(skillRow(skill, skill.id == context->selectedSkillID.value(), [=] {
                context->selectedSkillID = skill.id;
                open.set(false);
            }));
        }
        return popoverList(rows).minWidth(Theme::Size::skillList).fixedWidth();
    };
}

} // namespace

View skillButton(ChatContext *context, const Flag &compact)
{
    return [=] {
        const State<bool> open;
        const Flag hasSkill = [=] { return context->selectedSkill().has_value(); };
        const Text symbol = [=] { return hasSkill() ? context->selectedSkill()->symbol : u"magnifyingglass"_s; };
        // The call at the end applies to whichever branch was taken, the skill's title or the
        // fallback.
        const Text title = [=] {
            return (hasSkill() ? context->selectedSkill()->title() : text("求职工具", "Career Tools"))();
        };
        const Paint ink = either(hasSkill, Theme::accentInk, Theme::muted);
        // A chosen skill outranks the popover's state: its fill stays the same whether the list is
        // open or closed. Without one, the highlight is constant while the list is open and
        // otherwise appears on hover.
        const Paint fill = [=] {
            const Color highlight = Theme::subtle.opacity(0.85);
            return hasSkill() ? Theme::accentSoft : open() ? highlight : Theme::clear.onHover(highlight);
        };
        // The compact form drops the visible label only; the accessible name still carries the
        // title.
        return row({
                       icon(symbol),
                       when(isNot(compact), label(title).lineLimit(1)),
                       icon("chevron.down").font(Theme::Type::micro, Weight::Semibold).color([ink] {
                           return ink().opacity(0.75);
                       }),
                   })
            .spacing(Theme::Space::tight)
            .font(Theme::Type::callout, Weight::Medium)
            .color(ink)
            .padding(Theme::Space::control, 0)
            .height(Theme::Size::chipButton)
            .background(fill, Theme::Radius::control)
            .onClick([open] { open.toggle(); })
            .accessibleName(title)
            .popover(open, skillList(context, open), Placement::AboveLeading);
    };
}
