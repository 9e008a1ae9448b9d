/*
 * Builds the teleprompter's buttons and the dark glass behind its controls. `tool` works from one
 * `Tool` description: the helpers above it choose symbol, ink and fill, and the last two are
 * passed on as functions, so they read the hover state and the tool's flags when called instead of
 * fixing a colour once.
 */
#include "Screens/Prompt/Tool.h"

#include "Design/Kit.h"

using namespace ui;

namespace {

constexpr Color primaryInk = Color::fixed(0x141413);
constexpr Color dangerFill = Color::fixed(0xFF453A);
constexpr Color glassTint = Color::fixed(0x1A1918);

bool isSelected(const Tool &tool)
{
    // An absent `selected` marks a plain button, so it is tested before the flag is called.
    return tool.selected && (*tool.selected)();
}

Color inkOf(const Tool &tool)
{
    if (tool.primary)
        return primaryInk;
    return isSelected(tool) ? hudAccent : Theme::white.opacity(0.92);
}

// The first match wins, so a primary tool keeps its accent fill even if it is also marked as
// dangerous. A selected tool under the pointer gets 0.19, not 0.16. At rest, an unselected tool
// without a label has opacity 0 and shows just its symbol.
Color fillOf(const Tool &tool, bool hot)
{
    if (tool.primary)
        return hudAccentFill.opacity(hot ? 1 : 0.92);
    if (hot && tool.danger)
        return dangerFill.opacity(0.88);
    if (hot && tool.enabled())
        return Theme::white.opacity(0.19);
    if (isSelected(tool))
        return Theme::white.opacity(0.16);
    return Theme::white.opacity(tool.label ? 0.09 : 0);
}

View symbolOf(const Tool &tool)
{
    if (!tool.color)
        return icon(tool.icon).font(Theme::Type::body, Weight::Semibold);
    return group({
        circle(*tool.color, Theme::Size::Prompt::toolColor).border(Theme::white.opacity(0.6), 1, capsule),
        icon("chevron.down").font(Theme::Type::micro, Weight::Bold),
    });
}

} // namespace

View tool(const Tool &tool)
{
    // The description is captured by copy, because the function may run after the caller's
    // reference has ended.
    return [tool] {
        const State<bool> hot;
        const View button =
            row({symbolOf(tool), tool.label ? label(*tool.label).font(Theme::Type::small, Weight::Medium) : View()})
                .spacing(Theme::Space::tight)
                .color([tool] { return inkOf(tool); })
                .padding(tool.label ? Theme::Space::control : Theme::Space::snug, 0)
                .frame({.minWidth = toolSide, .minHeight = toolSide})
                .fixedWidth()
                .background([tool, hot] { return fillOf(tool, hot()); }, toolRadius)
                .readHover(hot)
                .onClick(tool.action)
                .enabled(tool.enabled)
                .help(tool.title)
                .accessibleName(tool.title);
        return tool.selected ? button.selected(*tool.selected) : button;
    };
}

View glass(const View &content, double radius)
{
    return content
        .gradient({{0, Theme::white.opacity(0.08)}, {1, Theme::white.opacity(0)}}, Align::Top, Align::Bottom, radius)
        .background(glassTint.opacity(0.8), radius)
        .border(Theme::white.opacity(0.17))
        .underlay(frosted(radius).shadow(Theme::black.opacity(0.18), 4, 2));
}
