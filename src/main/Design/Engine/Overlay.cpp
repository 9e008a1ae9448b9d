/*
 * Lays a card over a window: a popover beside an anchor or, without an anchor, a sheet in the
 * middle. The constructor adds the card, decides whether the overlay covers the window as a child
 * or becomes a popup window of its own, then shows it and moves the focus in. Placement is worked
 * out in screen coordinates by arrange(), so one calculation serves both forms. An event filter on
 * the window, and on the widgets around an anchor, keeps the placement current and catches keys.
 * Escape, a press beside a popover's card and a close event all end in the dismiss action.
 */
#include "Design/Engine/Overlay.h"

#include "Design/Engine/Focus.h"
#include "Design/Kit/Motion.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace ui {
namespace {

constexpr QMargins windowMargins(8, 8, 8, 8);
// A sheet keeps clear of the menu bar along the window's top.
constexpr QMargins sheetMargins(8, 36, 8, 12);
// Space around the card in a window of its own: a card of 200 by 100 gets a window of 240 by 142.
constexpr QMargins shadowMargins(20, 16, 20, 26);
constexpr int anchorGap = 5;
constexpr int entranceRise = 10;
/// A lower window lets its popovers reach beyond it.
constexpr int lowWindowHeight = 480;

// Flips to the opposite side only if the card fits there and not on the preferred one; if neither
// fits vertically, the preferred side stays and keptWithin() shifts the result. With an anchor at
// y 100, 20 high, a card of 50 goes to 125 below or 45 above.
QPoint besideAnchor(QSize size, QRect anchor, Placement placement, QRect room)
{
    const int below = anchor.y() + anchor.height() + anchorGap;
    const int above = anchor.y() - anchorGap - size.height();
    const int after = anchor.x() + anchor.width() + anchorGap;
    const int before = anchor.x() - anchorGap - size.width();
    // QRect::bottom() is the last row inside, hence the one added before comparing with an end.
    const bool fitsBelow = below + size.height() <= room.bottom() + 1;
    const bool fitsAbove = above >= room.top();
    const int preferBelow = fitsBelow || !fitsAbove ? below : above;
    const int preferAbove = fitsAbove || !fitsBelow ? above : below;
    const QPoint centred = aligned(size, anchor, Align::Center).topLeft();
    const int trailing = anchor.x() + anchor.width() - size.width();

    switch (placement) {
    case Placement::Below:
        return {centred.x(), preferBelow};
    case Placement::BelowLeading:
        return {anchor.x(), preferBelow};
    case Placement::BelowTrailing:
        return {trailing, preferBelow};
    case Placement::Above:
        return {centred.x(), preferAbove};
    case Placement::AboveLeading:
        return {anchor.x(), preferAbove};
    case Placement::AboveTrailing:
        return {trailing, preferAbove};
    case Placement::Leading:
        return {before >= room.left() ? before : after, centred.y()};
    case Placement::Trailing:
        return {after + size.width() <= room.right() + 1 ? after : before, centred.y()};
    }
    return centred;
}

// The top left is corrected last and so wins for a card larger than the room: 120 wide at x 30 in
// a room from 0 to 99, it first moves to -20, then to 0.
QRect keptWithin(QRect area, QRect room)
{
    area.moveRight(std::min(area.right(), room.right()));
    area.moveBottom(std::min(area.bottom(), room.bottom()));
    area.moveTopLeft({std::max(area.left(), room.left()), std::max(area.top(), room.top())});
    return area;
}

QRect onScreen(const QWidget &widget, QRect area)
{
    return {widget.mapToGlobal(area.topLeft()), area.size()};
}

} // namespace

Overlay::Overlay(QWidget &window, const View &card, std::optional<Anchor> anchor, Action dismiss)
    : Host(&window), m_anchor(std::move(anchor)), m_dismiss(std::move(dismiss)), m_previousFocus(window.focusWidget())
{
    const auto *focused = dynamic_cast<const Element *>(m_previousFocus.data());
    m_previousFocusShown = focused && focused->showsFocus();
    // Installed before the card's own shortcuts, which therefore come first.
    window.installEventFilter(this);
    setCursor(Qt::ArrowCursor);
    m_card = add(card);

    // Needs m_card, which is measured to decide this.
    if (needsOwnWindow(window)) {
        setParent(&window, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        setAttribute(Qt::WA_TranslucentBackground);
        // The press that closes the popup is not replayed to the widget under it.
        setAttribute(Qt::WA_NoMouseReplay);
        // As a window of its own the overlay receives the keys itself, and window() now returns
        // it, so it has to filter its own events.
        installEventFilter(this);
        arrange({});
    } else {
        setGeometry(window.rect());
    }
    // Only sheets animate their entrance; popovers appear in place.
    m_anchor ? followAnchor() : enter();
    show();
    takeFocus();
}

Overlay::~Overlay()
{
    // Emptied first, so that nothing set off during destruction runs the owner's action.
    m_dismiss = [] {};
    const QWidget *focus = window()->focusWidget();
    // Focus that has meanwhile gone elsewhere in the window is left there. The reason restores the
    // focus with its indicator if it was showing before.
    if (m_previousFocus && (!focus || isAncestorOf(focus)))
        m_previousFocus->setFocus(m_previousFocusShown ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

bool Overlay::isInSheet(const QWidget &widget)
{
    for (const QWidget *outer = widget.parentWidget(); outer; outer = outer->parentWidget()) {
        if (const auto *overlay = dynamic_cast<const Overlay *>(outer))
            return overlay->isSheet();
    }
    return false;
}

// Children are stacked in list order, so the search runs from the back to find the topmost
// overlay; without one, the window itself is returned.
QWidget &Overlay::frontOf(QWidget &window)
{
    const QObjectList &children = window.children();
    const auto found = std::find_if(children.rbegin(), children.rend(), [](const QObject *child) {
        const auto *overlay = dynamic_cast<const Overlay *>(child);
        return overlay && !overlay->isHidden();
    });
    return found != children.rend() ? *static_cast<QWidget *>(*found) : window;
}

QRect Overlay::sheetAreaOf(const QWidget &window)
{
    QRect area;
    for (const QObject *child : window.children()) {
        const auto *overlay = dynamic_cast<const Overlay *>(child);
        if (overlay && overlay->isVisible() && !overlay->m_anchor)
            area = {overlay->m_card->mapToGlobal(QPoint()), overlay->m_card->size()};
    }
    return area;
}

void Overlay::takeFocus()
{
    if (m_card->isAncestorOf(window()->focusWidget()))
        return;
    const QList<QWidget *> stops = tabStops(*m_card);
    const auto field = std::ranges::find_if(stops, takesText);
    (field != stops.end() ? *field : this)->setFocus(Qt::PopupFocusReason);
}

// The anchor moves with any of the widgets around it.
void Overlay::followAnchor()
{
    for (QWidget *widget = m_anchor->element; widget && !widget->isWindow(); widget = widget->parentWidget())
        widget->installEventFilter(this);
}

void Overlay::enter()
{
    if (!isMotionVisible())
        return;
    // Set before the constructor calls show(), so the first frame already starts from the
    // beginning of the entrance.
    m_entered = 0;
    m_entrance.setStartValue(0.0);
    m_entrance.setEndValue(1.0);
    m_entrance.setDuration(static_cast<int>(standardMotion.count()));
    m_entrance.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_entrance, &QVariantAnimation::valueChanged, this, [this](const QVariant &progress) {
        m_entered = progress.toDouble();
        rearrange();
        update();
    });
    m_entrance.start();
}

QSize Overlay::cardSize(QSize room)
{
    // The height is asked for at the width already limited, since a narrower card may need more of
    // it.
    const int width = std::min(m_card->widthRange().ideal, room.width());
    return {width, std::min(m_card->heightRange(width).ideal, room.height())};
}

QRect Overlay::anchorArea() const
{
    const Element *element = m_anchor->element;
    return element ? onScreen(*element, m_anchor->area.value_or(element->surfaceRect())) : QRect();
}

bool Overlay::needsOwnWindow(const QWidget &window)
{
    // A floating panel may shrink under an open popover.
    if (m_anchor && window.windowType() == Qt::Tool)
        return true;
    if (!m_anchor || window.height() >= lowWindowHeight)
        return false;
    const QRect room = onScreen(window, window.rect() - windowMargins);
    // Sized for the screen, not the window: a card 600 high in a window of 400 must fail the test
    // below rather than be shrunk until it passes.
    const QSize size = cardSize(window.screen()->availableSize());
    const QRect area = keptWithin({besideAnchor(size, anchorArea(), m_anchor->placement, room), size}, room);
    return !room.contains(area) || area.intersects(anchorArea());
}

// `bounds` counts only while the overlay is a child of the window; a window of its own takes its
// room from the screen.
void Overlay::arrange(QRect bounds)
{
    const QRect room = isWindow() ? parentWidget()->screen()->availableGeometry() - windowMargins
                                  : onScreen(*this, bounds) - (m_anchor ? windowMargins : sheetMargins);
    const QSize size = cardSize(room.size());
    const QRect area = m_anchor ? keptWithin({besideAnchor(size, anchorArea(), m_anchor->placement, room), size}, room)
                                : aligned(size, room, Align::Center);
    if (isWindow()) {
        m_card->place({QPoint(shadowMargins.left(), shadowMargins.top()), size});
        setGeometry(area + shadowMargins);
    } else {
        // Halfway through the entrance the card still lies 5 below its final place.
        m_card->place({mapFromGlobal(area.topLeft()) + QPoint(0, qRound(entranceRise * (1 - m_entered))), size});
    }
}

void Overlay::paintContent(QPainter &painter, const QRect &bounds)
{
    painter.fillRect(bounds, Theme::scrim.opacity(m_entered).resolve());
}

bool Overlay::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The action is copied before the call, as it may destroy the overlay and m_dismiss with
        // it; nothing after it here touches a member.
        if (m_anchor && !m_card->geometry().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
            Action{m_dismiss}();
        [[fallthrough]];
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        // Accepted even where nothing happens, so that the mouse never reaches the window
        // underneath.
        event->accept();
        return true;
    case QEvent::Close:
        Action{m_dismiss}();
        break;
    default:
        break;
    }
    return Host::event(event);
}

bool Overlay::eventFilter(QObject *watched, QEvent *event)
{
    // The overlay's own moves are excluded because arrange() causes them, and would be run again
    // by each.
    if (m_anchor && watched != this && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        rearrange();
    if (watched != window())
        return false;
    if (event->type() == QEvent::Resize && !isWindow())
        setGeometry(window()->rect());
    // Of several overlays only the front one takes the key. For one in its own window, frontOf()
    // searches its children and, finding no overlay, returns the overlay itself.
    return event->type() == QEvent::KeyPress && &frontOf(*window()) == this
        && handleKey(*static_cast<QKeyEvent *>(event));
}

// Returning true keeps the key from the window. Arrows move the focus only in popovers; in a sheet
// they pass through.
bool Overlay::handleKey(const QKeyEvent &event)
{
    if (event.key() == Qt::Key_Escape)
        Action{m_dismiss}();
    else if (m_anchor && (event.key() == Qt::Key_Down || event.key() == Qt::Key_Up))
        moveFocusByArrow(*window(), event.key() == Qt::Key_Down);
    else
        return false;
    return true;
}

} // namespace ui
