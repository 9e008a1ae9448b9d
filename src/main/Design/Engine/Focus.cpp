/*
 * Moves keyboard focus through the widget tree as it stands at each call. The tree is flattened
 * depth first, parents before children, and both the list of stops and the moves follow that
 * order.
 */
#include "Design/Engine/Focus.h"

#include "Design/Engine/Overlay.h"
#include "Design/Engine/ScrollArea.h"

namespace ui {
namespace {

bool isTabStop(const QWidget &widget)
{
    return (widget.focusPolicy() & Qt::TabFocus) != 0 && !widget.focusProxy();
}

// A hidden or disabled child, or a window, is left out with everything below it.
void appendReachable(QWidget &widget, QList<QWidget *> &widgets)
{
    widgets.append(&widget);
    for (QWidget *child : widget.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden() && child->isEnabled() && !child->isWindow())
            appendReachable(*child, widgets);
    }
}

/// An area that holds controls is scrolled by moving among them, and by the page keys.
bool isPassedOver(QWidget &widget)
{
    // The count includes the area itself, so more than one means another stop inside.
    return dynamic_cast<const ScrollArea *>(&widget) && tabStops(widget).size() > 1;
}

} // namespace

QList<QWidget *> tabStops(QWidget &scope)
{
    QList<QWidget *> widgets;
    appendReachable(scope, widgets);
    widgets.removeIf([](const QWidget *widget) { return !isTabStop(*widget); });
    return widgets;
}

bool takesText(const QWidget *widget)
{
    return widget->testAttribute(Qt::WA_InputMethodEnabled);
}

void moveFocus(QWidget &window, bool forward)
{
    QList<QWidget *> widgets;
    appendReachable(Overlay::frontOf(window), widgets);
    if (!forward)
        std::ranges::reverse(widgets);
    // The focus may rest on something that is no stop itself, such as selected text.
    std::ranges::rotate(widgets, widgets.begin() + widgets.indexOf(window.focusWidget()) + 1);

    // The rotation has put the focused widget last: from B in A, B, C the search runs C, A, B and
    // so wraps round. A focus not in the list has index -1, which leaves the order unchanged.
    const auto next =
        std::ranges::find_if(widgets, [](QWidget *widget) { return isTabStop(*widget) && !isPassedOver(*widget); });
    if (next == widgets.end())
        return;
    (*next)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    ScrollArea::bringIntoSight(**next);
}

void moveFocusByArrow(QWidget &window, bool forward)
{
    // A scroll area that the first move stops at has no other stop in it, so a second move leaves
    // it.
    moveFocus(window, forward);
    if (dynamic_cast<ScrollArea *>(window.focusWidget()))
        moveFocus(window, forward);
}

} // namespace ui
