#include "Screens/Settings/RowKit.h"

#include "Design/Kit.h"

using namespace ui;

namespace {

constexpr double groupRadius = Theme::Radius::large;

View interactive(View settingsRow, const DesktopSettingsRow &content)
{
    return settingsRow.background(Theme::clear.onHover(Theme::subtle.opacity(0.45)))
        .accessibleName(content.title)
        .accessibleValue(content.value);
}

View chevronUpDownAccessory()
{
    return column({glyph("chevronUp", Theme::Type::choiceChevrons), glyph("chevronDown", Theme::Type::choiceChevrons)})
        .spacing(Theme::Space::hairline)
        .width(Theme::Size::chevrons)
        .color(Theme::muted.opacity(0.75));
}

View choiceEntry(const Option &choice, Flag selected)
{
    const View words = column({
        label(choice.label).font(Theme::Type::body, either(selected, Weight::Semibold, Weight::Regular)),
        choice.detail.isEmpty() ? View()
                                : label(choice.detail)
                                      .font(Theme::Type::caption)
                                      .lineSpacing(Theme::Type::compactLines)
                                      .color(Theme::muted),
    });
    // The mark keeps its room, so that a subtitle wraps alike whether it is chosen or not.
    const View mark = icon(either(selected, u"checkmark"_s, QString()))
                          .font(Theme::Type::caption, Weight::Semibold)
                          .width(Theme::Size::checkmark);
    return popoverEntry(
        row({words.spacing(Theme::Space::nudge).fillWidth(), mark}).spacing(Theme::Space::control), selected)
        .accessibleName(choice.label);
}

View choicePopover(const QList<Option> &choices, Binding<QString> selectedID, State<bool> open)
{
    Views entries;
    for (const Option &choice : choices) {
        const Flag selected = [selectedID, id = choice.id] { return selectedID() == id; };
        entries.push_back(choiceEntry(choice, selected).onClick([selectedID, open, id = choice.id] {
            selectedID.set(id);
            open.set(false);
        }));
    }
    return popoverList(entries);
}

} // namespace

View settingsGroup(Views rows)
{
    return column(rows).fillWidth().clipped(groupRadius).desktopCard(groupRadius);
}

View settingsSection(Text title, Views rows)
{
    const View heading =
        label(title).font(Theme::Type::small, Weight::Semibold).color(Theme::muted).role(Role::Heading);
    return column({heading.padding(Theme::Space::tight, 0), settingsGroup(rows)}).spacing(Theme::Space::small);
}

View settingsDivider()
{
    return divider().padding(Theme::Space::card + Theme::Size::settingsIconTile + Theme::Space::medium, 0, 0, 0);
}

View settingsRow(const DesktopSettingsRow &content, View accessory)
{
    const View tile = glyph(content.icon, Theme::Type::title3)
                          .frame(Theme::Size::settingsIconTile, Theme::Size::settingsIconTile)
                          .background(Theme::accentSoft, Theme::Radius::control);
    const View words = column({
        label(content.title).font(Theme::Type::emphasis, Weight::Medium),
        when(notEmpty(content.subtitle), label(content.subtitle).font(Theme::Type::footnote).color(Theme::muted)),
    });
    const View value = when(notEmpty(content.value), label(content.value).color(Theme::muted).layoutPriority(1));
    return row({tile, words.spacing(Theme::Space::nudge).fillWidth(), value, accessory})
        .spacing(Theme::Space::medium)
        .lineLimit(1)
        .padding(Theme::Space::card, Theme::Space::control)
        .minHeight(Theme::Size::settingsRow);
}

View linkRow(const DesktopSettingsRow &content)
{
    return interactive(
        settingsRow(content, glyph("chevronRight", Theme::Type::headline).color(Theme::muted.opacity(0.65))), content);
}

View choiceRow(const DesktopSettingsRow &content, Options choices, Binding<QString> selectedID, int width)
{
    const State<bool> open;
    // Described as it opens, in the language of the moment.
    const View popover = [=] { return choicePopover(choices(), selectedID, open).width(width); };
    return interactive(settingsRow(content, chevronUpDownAccessory()), content)
        .onClick([open] { open.toggle(); })
        .role(Role::ComboBox)
        .popover(open, popover, Placement::BelowTrailing);
}
