/*
 * Shows the tool calls of an answer as a clickable header with a list below it. The header, the
 * lines and the open state are bound to the live message, so a tool that starts, progresses or
 * ends changes the view in place. Whether the list is open is decided by MessageActions, which
 * keeps the user's choice beyond the life of the row.
 */
#include "Screens/Chat/Transcript/ToolSection.h"

#include "Design/Kit.h"
#include "Screens/Chat/Transcript/MessageActions.h"
#include "Screens/Chat/Transcript/ToolLabels.h"

using namespace ui;

namespace {

View statusMark(const QString &status)
{
    if (status == ToolStatus::running)
        return spinner(Theme::Size::toolMarkSymbol).color(Theme::muted).accessibleName(text("进行中", "Running"));
    if (status == ToolStatus::success)
        return icon("checkmark.circle.fill", Theme::Size::toolMarkSymbol)
            .color(Theme::success)
            .accessibleName(text("已完成", "Succeeded"));
    // Takes every status other than running and success: error, interrupted, and whatever else the
    // service reports, since finishTool stores its status text unchecked.
    return icon("exclamationmark.circle", Theme::Size::toolMarkSymbol)
        .color(Theme::warning)
        .accessibleName(text("未完成", "Failed"));
}

View toolLine(Live<DesktopChatTool> tool)
{
    // A missing detail becomes empty text, so the condition below hides it together with its
    // leading dot.
    const Text detail = [=] { return tool->detail.value_or(QString()); };
    const View name =
        label([=] { return toolLabel(tool->name); }).font(Theme::Type::callout, Weight::Medium).color(Theme::ink);
    // The mark is rebuilt when the status changes, inside a fixed frame, so the name does not
    // shift when the spinner turns into an icon.
    return row(
        {
            switchOn(tool[&DesktopChatTool::status], statusMark).frame(Theme::Size::toolMark, Theme::Size::toolMark),
            name.layoutPriority(1),
            when(notEmpty(detail),
                label([=] { return u"· "_s + detail(); }).font(Theme::Type::small).color(Theme::muted)),
        })
        .spacing(Theme::Space::small)
        .lineLimit(1);
}

View header(Live<DesktopChatMessage> message, const Flag &expanded)
{
    const Flag running = [=] { return message->hasRunningTool(); };
    // The title counts all calls once none is running: with two successes and one failure it ends
    // in 3.
    const Text title = [=]() -> Phrase {
        return running() ? text("正在使用工具…", "Using tools…")
                         : text("工具过程 · %1", "Tool calls · %1").arg(message->tools.size());
    };
    return row(
        {
            when(running, spinner(Theme::Size::toolMarkSymbol), icon("wrench.and.screwdriver", Theme::Type::caption)),
            label(title).font(Theme::Type::small, Weight::Medium).lineLimit(1),
            icon(either(expanded, u"chevron.up"_s, u"chevron.down"_s), Theme::Type::disclosureChevron),
        })
        .spacing(Theme::Space::snug)
        .color(Theme::muted)
        .padding(Theme::Space::control, Theme::Space::snug)
        .background(Theme::subtle.opacity(0.8), capsule);
}

View toolList(Live<DesktopChatMessage> message)
{
    return column({forEach([=] { return message->tools.values(); }, toolLine)})
        .spacing(Theme::Space::tight)
        .padding(Theme::Space::control)
        .background(Theme::surface, Theme::Radius::medium)
        .border(Theme::border)
        .role(Role::List);
}

} // namespace

View toolSection(MessageActions *actions, Live<DesktopChatMessage> message)
{
    // A running tool keeps the list open whatever the user has chosen. A click during that time
    // still toggles the stored id, and the effect shows when the last tool ends: one click leaves
    // the list open, a second lets it close.
    const Flag expanded = [=] { return actions->showsToolsOf(message()); };
    return column({
                      header(message, expanded).onClick([=] { actions->toggleTools(message->id); }),
                      when(expanded, toolList(message)),
                  })
        .spacing(Theme::Space::snug);
}
