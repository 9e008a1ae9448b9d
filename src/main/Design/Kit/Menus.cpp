/*
 * Builds the contents of menus and dialogs from ordinary views, leaving it to the caller's `close`
 * to dismiss them. Entries and buttons join their own action to `close` in opposite orders: a menu
 * closes and then acts, while a dialog acts and then closes.
 */
#include "Design/Kit/Menus.h"

#include "Design/Controls/Buttons.h"
#include "Design/Engine/Presentation.h"
#include "Design/Kit/Conditions.h"
#include "Design/Kit/Content.h"
#include "Design/Kit/Scrolling.h"
#include "Design/Kit/Stacks.h"

namespace ui {
namespace {

constexpr int narrowestMenu = 128;
constexpr QSize largestMenu(380, 420);
constexpr int dialogWidth = 400;

View menuRow(const MenuItem &item, const Action &close)
{
    if (!item.action && item.title().isEmpty())
        return divider().padding(Theme::Space::tight, Theme::Space::nudge);
    if (!item.action)
        return label(item.title)
            .font(Theme::Type::caption, Weight::Semibold)
            .color(Theme::muted)
            .lineLimit(1)
            .padding(Theme::Space::small, Theme::Space::tight, Theme::Space::small, Theme::Space::nudge);

    // A checked row wears this all the time, the others only under the pointer.
    const Color highlight = item.destructive ? Theme::danger.opacity(0.1) : Theme::subtle.opacity(0.85);
    return row({
                   item.icon.isEmpty() ? View() : icon(item.icon, 12).width(16),
                   label(item.title)
                       .font(Theme::Type::callout, item.checked ? Weight::Semibold : Weight::Regular)
                       .lineLimit(1),
                   spacer(Theme::Space::control),
                   item.checked ? icon("checkmark").font(Theme::Type::tiny, Weight::Semibold) : View(),
               })
        .spacing(Theme::Space::small)
        .color(item.destructive ? Theme::danger : Theme::ink)
        .padding(Theme::Space::small, Theme::Space::snug)
        .background(item.checked ? highlight : Theme::clear.onHover(highlight), Theme::Radius::small)
        .onClick([close, action = item.action] {
            close();
            action();
        })
        .enabled(item.enabled)
        .role(Role::MenuItem)
        .selected(item.checked);
}

// The destructive look wins over the default one. Return goes only to the default button, and the
// caller picks that among those with the `Default` role, so Return does not press a destructive
// one.
View dialogButton(const DialogButton &button, const Action &close, bool isDefault)
{
    const ButtonVariant ordinary = isDefault ? ButtonVariant::Primary : ButtonVariant::Secondary;
    const View view =
        actionButton(button.role == ButtonRole::Destructive ? ButtonVariant::Danger : ordinary, button.title)
            .onClick([close, action = button.action] {
                // A button may come without an action, and then it only closes.
                if (action)
                    action();
                close();
            });
    if (button.role == ButtonRole::Cancel)
        return view.shortcut(Qt::Key_Escape);
    return isDefault ? view.shortcut(Qt::Key_Return) : view;
}

} // namespace

View menuRows(const QList<MenuItem> &items, Action close, int preferredWidth)
{
    Views rows;
    for (const MenuItem &item : items)
        rows.push_back(menuRow(item, close));
    // The preferred width is held between the limits: 90 becomes 128, 200 stays and 500 becomes
    // 380. Rows beyond the greatest height scroll.
    const Frame limits{.minWidth = std::clamp(preferredWidth, narrowestMenu, largestMenu.width()),
        .maxWidth = largestMenu.width(),
        .maxHeight = largestMenu.height()};
    return scroll(column(std::move(rows)).spacing(Theme::Space::nudge).padding(Theme::Space::tight))
        .frame(limits)
        .role(Role::Menu);
}

View dialogContent(const Dialog &dialog, Action close)
{
    std::vector<DialogButton> ordered = dialog.buttons;
    // Moves cancel buttons to the front and otherwise keeps the given order: Delete, Cancel, Keep
    // becomes Cancel, Delete, Keep.
    std::ranges::stable_partition(
        ordered, [](const DialogButton &button) { return button.role == ButtonRole::Cancel; });
    // Only the first button with the `Default` role is preferred; with none this is `end()`, which
    // no button in the loop equals. `ordered` must not change from here on, or the iterator would
    // go stale.
    const auto preferred = std::ranges::find(ordered, ButtonRole::Default, &DialogButton::role);
    Views buttons;
    for (auto button = ordered.begin(); button != ordered.end(); ++button)
        buttons.push_back(dialogButton(*button, close, button == preferred));
    // A dialog without buttons still needs a way out, so it gets one that only closes and answers
    // to Return.
    if (buttons.empty())
        buttons.push_back(dialogButton({.title = text("好", "OK")}, close, true));

    const View title = label(dialog.title)
                           .font(Theme::Type::title3, Weight::Semibold)
                           .lineSpacing(Theme::Type::compactLines)
                           .role(Role::Heading);
    const View content = column({
        title,
        when(notEmpty(dialog.message),
            label(dialog.message).color(Theme::muted).lineSpacing(Theme::Type::paragraphLines)),
        dialog.accessory,
        flow(std::move(buttons), Theme::Space::small, Theme::Space::small)
            .align(Align::Trailing)
            .padding(0, Theme::Space::control, 0, 0),
    });
    return content.spacing(Theme::Space::control)
        .padding(Theme::Space::sheet)
        .width(dialogWidth)
        .accessibleName(dialog.title);
}

} // namespace ui
