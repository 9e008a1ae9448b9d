/*
 * Builds buttons from one shared style: a variant chooses the text, fill and border colours, and
 * one function puts them around any content. The titled builders make a label, with a symbol if
 * there is one, and pass it through `actionButton` to that styling. The two icon-only buttons at
 * the end carry their own look. All of them start with an empty click action, and the caller
 * supplies the real one.
 */
#include "Design/Controls/Buttons.h"

#include "Design/Kit/Conditions.h"
#include "Design/Kit/Content.h"
#include "Design/Kit/Stacks.h"
#include "Localisation/DesktopL10n.h"

namespace ui {
namespace {

struct DesktopActionStyle {
    Color text;
    Color fill;
    Color border;
};

// Primary and Brand leave the switch and share the last return. There is no default case, so a
// compiler that checks enum switches can point out a variant that was added without a style.
DesktopActionStyle styleOf(ButtonVariant variant)
{
    switch (variant) {
    case ButtonVariant::Secondary:
        return {
            Theme::ink, Theme::surface.onHover(Theme::subtle), Theme::border.onHover(Theme::borderStrong.opacity(0.7))};
    case ButtonVariant::Danger:
        return {Theme::white, Theme::dangerFill.onHover(Theme::dangerFill.opacity(0.88)), Theme::clear};
    case ButtonVariant::SubtleDanger:
        // Red words on the secondary face, so that it never reads as a disabled button.
        return {Theme::danger, Theme::surface.onHover(Theme::danger.opacity(0.1)),
            Theme::border.onHover(Theme::danger.opacity(0.4))};
    case ButtonVariant::Primary:
    case ButtonVariant::Brand:
        break;
    }
    return {Theme::primaryButtonInk, Theme::accentButton.onHover(Theme::accentButton.opacity(0.85)), Theme::clear};
}

} // namespace

namespace {

View styledButton(Bound<ButtonVariant> variant, View content, bool wide)
{
    // Picks one colour of the style through a member pointer. A constant variant is resolved here
    // to a plain colour; any other becomes a function that asks for the variant at each read, so
    // the colour follows it. `read` holds its own copy of `variant`, because the paint can outlive
    // this call and the outer reference cannot.
    const auto part = [&variant](Color DesktopActionStyle::*color) {
        const auto read = [variant, color] { return styleOf(variant()).*color; };
        return variant.isConstant() ? Paint(read()) : Paint(read);
    };
    const View inside = row({std::move(content)})
                            .spacing(Theme::Space::snug)
                            .font(Theme::Type::body, Weight::Medium)
                            .lineLimit(1)
                            .color(part(&DesktopActionStyle::text));
    return (wide ? inside.fillWidth(Align::Center) : inside.fixedWidth())
        .padding(Theme::Space::medium, 0)
        .minHeight(32)
        .background(part(&DesktopActionStyle::fill), Theme::Radius::large)
        .border(part(&DesktopActionStyle::border))
        .onClick({});
}

} // namespace

View actionButton(Bound<ButtonVariant> variant, View content)
{
    return styledButton(std::move(variant), std::move(content), false);
}

View wideActionButton(Bound<ButtonVariant> variant, View content)
{
    return styledButton(std::move(variant), std::move(content), true);
}

View actionButton(Bound<ButtonVariant> variant, Text title, Text symbol)
{
    // A symbol that is constant and empty can never appear, so the label goes in alone. Any other
    // symbol keeps a live condition, and one that is empty now can still show up later.
    if (symbol.isConstant() && symbol().isEmpty())
        return actionButton(std::move(variant), label(std::move(title)));
    return actionButton(std::move(variant), group({when(notEmpty(symbol), icon(symbol, 12)), label(std::move(title))}));
}

View primaryButton(Text title, Text symbol)
{
    return actionButton(ButtonVariant::Primary, std::move(title), std::move(symbol));
}

View brandButton(Text title, Text symbol)
{
    return actionButton(ButtonVariant::Brand, std::move(title), std::move(symbol));
}

View saveButton(Flag saving)
{
    return saveButton(std::move(saving), text("保存", "Save"));
}

View saveButton(Flag saving, Text title)
{
    const Phrase busy = text("保存中…", "Saving…");
    // `saving` is read inside the title's function, not here, so the words change in place when
    // the flag does. The captures are copies because the function is kept after this call returns.
    return brandButton([=] { return saving() ? busy() : title(); });
}

View secondaryButton(Text title, Text symbol)
{
    return actionButton(ButtonVariant::Secondary, std::move(title), std::move(symbol));
}

View dangerButton(Text title, Text symbol)
{
    return actionButton(ButtonVariant::Danger, std::move(title), std::move(symbol));
}

View subtleDangerButton(Text title, Text symbol)
{
    return actionButton(ButtonVariant::SubtleDanger, std::move(title), std::move(symbol));
}

// `destructive` is a plain value, so the colours are settled when the button is built; at rest
// both kinds look the same.
View quietIconButton(Text symbol, Text help, bool destructive)
{
    return icon(std::move(symbol))
        .font(Theme::Type::body, Weight::Medium)
        .color(destructive ? Theme::muted.onHover(Theme::danger) : Theme::muted)
        .frame(30, 30)
        .background(
            Theme::clear.onHover(destructive ? Theme::danger.opacity(0.1) : Theme::subtle), Theme::Radius::control)
        .help(std::move(help))
        .onClick({});
}

// The cross has no words of its own, so the accessible name has to say what it does.
View closeButton()
{
    return glyph("close", 14)
        .color(Theme::muted.onHover(Theme::ink))
        .frame(26, 26)
        .background(Theme::clear.onHover(Theme::subtle), Theme::Radius::control)
        .accessibleName(text("关闭", "Close"))
        .onClick({});
}

} // namespace ui
