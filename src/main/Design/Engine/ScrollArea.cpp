#include "Design/Engine/ScrollArea.h"

#include "Design/Engine/EdgeFade.h"
#include "Design/Engine/Overlay.h"
#include "Design/Engine/TransientScrollBar.h"
#include "Design/Kit/Motion.h"
#include "Platform/Window/Display.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QStyle>
#include <QWheelEvent>

namespace ui {
namespace {

constexpr int pointsPerNotch = 84;
constexpr int arrowStep = 40;
constexpr int revealMargin = EdgeFade::depth;
/// Within this distance of the end counts as being at it.
constexpr int endTolerance = 4;
/// How long after a frame the display server has most likely done with it, in nanoseconds.
constexpr qint64 serverCatchUp = 3'000'000;

class Viewport final : public Element {
public:
    using Element::Element;
    bool confinesShadows() const override { return true; }
    /// Called with what the window painted of the viewport, once, at the next paint that reaches it.
    std::function<void(const QRegion &)> painted;
    /// Called at every paint that reaches it.
    std::function<void()> sightPainted;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        Element::paintEvent(event);
        if (painted)
            std::exchange(painted, nullptr)(event->region());
        if (sightPainted)
            sightPainted();
    }
};

/// Whether `area` lies within the rounded rectangle of `layer`.
bool coversWithin(const Layer &layer, const QRectF &area)
{
    const QRectF bounds(layer.bounds);
    if (!bounds.contains(area))
        return false;
    const QSizeF corner(layer.radius, layer.radius);
    for (const QPointF &at : {bounds.topLeft(), bounds.topRight() - QPointF(corner.width(), 0),
             bounds.bottomLeft() - QPointF(0, corner.height()),
             bounds.bottomRight() - QPointF(corner.width(), corner.height())}) {
        if (QRectF(at, corner).intersects(area))
            return false;
    }
    return true;
}

/// Whether `window` fills itself with one opaque colour before anything in it paints, as a window does with its
/// palette's colour unless it is see-through or told not to.
bool paintsSolidBackground(const QWidget &window)
{
    if (window.testAttribute(Qt::WA_TranslucentBackground) || window.testAttribute(Qt::WA_NoSystemBackground)
        || window.testAttribute(Qt::WA_OpaquePaintEvent))
        return false;
    const auto isSolid = [](const QBrush &brush) {
        return brush.style() == Qt::SolidPattern && brush.color().alpha() == 255;
    };
    // A window that fills its background itself does so over the palette's colour.
    return isSolid(window.palette().brush(QPalette::Window))
        && (!window.autoFillBackground() || isSolid(window.palette().brush(window.backgroundRole())));
}

bool hasSelection(const QWidget &widget)
{
    return !widget.inputMethodQuery(Qt::ImCurrentSelection).toString().isEmpty();
}

} // namespace

ScrollArea::ScrollArea(Element *parent, Axis direction, ScrollOptions options)
    : Element(parent),
      m_direction(direction),
      m_options(std::move(options)),
      m_viewport(new Viewport(this)),
      m_startFade(new EdgeFade(this, direction == Axis::Vertical ? Qt::TopEdge : Qt::LeftEdge)),
      m_endFade(new EdgeFade(this, direction == Axis::Vertical ? Qt::BottomEdge : Qt::RightEdge)),
      m_bar(new TransientScrollBar(direction == Axis::Vertical ? Qt::Vertical : Qt::Horizontal, this))
{
    m_bar->hide();
    m_bar->setContextMenuPolicy(Qt::NoContextMenu);
    m_bar->setSingleStep(arrowStep);
    connect(m_bar, &QScrollBar::valueChanged, this, [this](int value) {
        m_glide.stop();
        scrollTo(value);
    });

    m_glide.setDuration(static_cast<int>(shortMotion.count()));
    m_glide.setEasingCurve(QEasingCurve::OutCubic);
    // By differences, because rows that change above the view move the position meanwhile.
    connect(&m_glide, &QVariantAnimation::valueChanged, this, [this](const QVariant &left) {
        if (m_glide.state() == QAbstractAnimation::Running && left.toInt() != m_glideLeft)
            scrollTo(m_position + std::exchange(m_glideLeft, left.toInt()) - left.toInt());
    });

    m_arrival.setDuration(static_cast<int>(standardMotion.count()));
    m_arrival.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_arrival, &QVariantAnimation::valueChanged, this, [this] { rearrange(); });

    // What the reader sees is what a new layout keeps in place: remembered once the paint that shows it is done, when
    // the lines in sight have been laid out to be painted, and kept until the reader moves. Remembered anew at each
    // layout, the line's start would creep back a line at each width that breaks the line before it elsewhere. What
    // comes into sight is laid out before it is painted (layOutSight); a paint that still laid out lines just above
    // it, as a run too long to lay out at once breaks those in sight, may have moved it: then the content is placed
    // again. A scroll carries the place along, so that what comes into sight moves nothing, and it is taken anew once
    // painted.
    if (direction == Axis::Vertical) {
        static_cast<Viewport *>(m_viewport)->sightPainted = [this] {
            if (std::exchange(m_holdsPlaceSoon, true))
                return;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_holdsPlaceSoon = false;
                    if (!m_held || m_held->carried)
                        holdPlaceInSight();
                    else if (heldPlaceMoved())
                        rearrange();
                },
                Qt::QueuedConnection);
        };
    }
    if (m_options.scroller)
        m_options.scroller->attach(this);
    if (m_options.pinnedToBottom) {
        // Not `bind`: the area changes the value too, so "the same as last time" does not mean "nothing to do".
        watch([this](Watcher &watcher) {
            bool pinned = false;
            watcher.track([&] { pinned = (*m_options.pinnedToBottom)(); });
            if (std::exchange(m_pinned, pinned) != pinned && pinned)
                glideToEnd();
        }).react();
    }
}

int ScrollArea::viewportLength() const
{
    return m_direction == Axis::Vertical ? m_viewport->height() : m_viewport->width();
}

int ScrollArea::maximumPosition() const
{
    return std::max(0, m_contentLength - viewportLength());
}

void ScrollArea::setPinned(bool pinned)
{
    if (!m_options.pinnedToBottom)
        return;
    m_pinned = pinned;
    m_options.pinnedToBottom->set(pinned);
}

void ScrollArea::scrollTo(int position)
{
    position = std::clamp(position, 0, maximumPosition());
    const int tolerance = position < m_position ? 0 : endTolerance;
    // What stays in sight moves by as far as the position, and no further as what comes into sight is laid out.
    if (m_held && std::abs(position - m_position) < viewportLength()) {
        m_held->top -= position - m_position;
        m_held->carried = true;
    } else if (position != m_position) {
        m_held.reset();
    }
    m_position = position;
    m_bar->flash();
    m_arrival.stop();
    m_seeksEnd = false;
    setPinned(position >= maximumPosition() - tolerance);
    rearrange();
}

void ScrollArea::scrollToEnd()
{
    m_glide.stop();
    m_seeksEnd = true;
    m_held.reset();
    setPinned(true);
    rearrange();
}

void ScrollArea::scrollToRow(const QString &key, std::optional<Align> anchor)
{
    m_held.reset();
    m_target = {key, anchor};
    rearrange();
}

void ScrollArea::setContentLength(int length, int shift)
{
    // Following would pull the text away from under the pointer.
    if (m_pinned && length > m_contentLength && isSelecting())
        setPinned(false);
    m_contentLength = length;
    shift += std::exchange(m_movedInSight, 0);
    const int lag = m_arrival.state() == QAbstractAnimation::Running ? m_arrival.currentValue().toInt() : 0;
    m_position =
        std::clamp(m_pinned || m_seeksEnd ? maximumPosition() - lag : m_position + shift, 0, maximumPosition());
}

int ScrollArea::positionShowing(int start, int length, std::optional<Align> anchor) const
{
    if (anchor) {
        const QPointF at = fractions(*anchor);
        return start - qRound((viewportLength() - length) * (m_direction == Axis::Vertical ? at.y() : at.x()));
    }
    const int showingEnd = start + length + revealMargin - viewportLength();
    return std::min(std::max(m_position, showingEnd), start - revealMargin);
}

void ScrollArea::reveal(const QWidget &widget, std::optional<Align> anchor)
{
    const QRect area(widget.mapTo(m_viewport, QPoint()), widget.size());
    const bool vertical = m_direction == Axis::Vertical;
    const int start = m_position + (vertical ? area.y() : area.x());
    const int target = positionShowing(start, vertical ? area.height() : area.width(), anchor);
    if (target != m_position)
        scrollTo(target);
}

void ScrollArea::carryContent()
{
    const int distance = std::exchange(m_placedAt, m_position) - m_position;
    const bool sameViewport = std::exchange(m_placedIn, m_viewport->size()) == m_viewport->size();
    if (distance == 0 || !sameViewport || std::abs(distance) >= viewportLength() || !m_viewport->isVisible()
        || !liesOnFlatGround())
        return;
    // Qt copies the picture of an opaque widget when it scrolls, and moves its children without repainting them,
    // unless a sibling lies over it. The viewport paints nothing itself, so it is taken for opaque only while it
    // scrolls, and the fades and the bar over it are set aside meanwhile and painted again where they were and where
    // the copy took their picture. What Qt still has to paint, and what comes into sight, it paints as a part of the
    // window, with whatever lies behind.
    const QPoint offset = m_direction == Axis::Vertical ? QPoint(0, distance) : QPoint(distance, 0);
    QList<QWidget *> aside;
    for (QWidget *cover : std::initializer_list<QWidget *>{m_startFade, m_endFade, m_bar}) {
        if (cover->isVisible() && cover->geometry().intersects(m_viewport->geometry())) {
            cover->setAttribute(Qt::WA_WState_Visible, false);
            aside.append(cover);
        }
    }
    // Qt's X backing store copies the picture on the server's side, and first sends the server what was painted there
    // since its last copy, out of memory that it shares with it; the paint that follows then waits for the server to
    // have read that memory, and so for the whole copy as well. When a pinned area follows what streams into it, a
    // piece at a time, what the last paint drew was sent ahead once its frame was out (below), and an empty paint
    // here, on the strip that the copy covers and does not read, has the store wait for the server's reads now: the
    // server answers at once, the copy sends nothing more, and the paint that follows goes on while the server copies.
    // Frame after frame, as a flood of pieces or the wheel comes, the server is still busy with the last one, and
    // waiting for it here would only keep the layout from running meanwhile; scrolling is left as it was.
    const bool caughtUp = m_pinned && m_sinceCarried.isValid() && m_sinceCarried.nsecsElapsed() >= serverCatchUp;
    if (caughtUp) {
        const QRect area(m_viewport->mapTo(window(), QPoint()), m_viewport->size());
        const QRect covered = area.translated(offset) & area;
        awaitDisplayReads(*window(), QRegion(covered) - covered.translated(-offset));
    }
    m_viewport->setAttribute(Qt::WA_OpaquePaintEvent, true);
    m_viewport->scroll(offset.x(), offset.y());
    m_viewport->setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The display server copies the picture on its side. Told now, it does so while the rest is laid out, rather than
    // when the paint that follows waits for it.
    sendQueuedDrawing();
    static_cast<Viewport *>(m_viewport)->painted = [this, caughtUp](const QRegion &region) {
        const QRegion inWindow = region.translated(m_viewport->mapTo(window(), QPoint()));
        // Once the frame is out, since it is posted from within its paint.
        QMetaObject::invokeMethod(
            this,
            [this, inWindow, caughtUp] {
                if (caughtUp)
                    sendPaintedAhead(*window(), inWindow);
                m_sinceCarried.start();
            },
            Qt::QueuedConnection);
    };
    // A bar that is not shown paints nothing, so the copy under it is already right; repainting its strip would
    // paint the whole length of the content under it at each step. So with a fade over no opaque ground, which
    // paints nothing either: its band would be painted again across the whole width at each step.
    const bool barIsBlank = m_bar->isBlank();
    for (QWidget *cover : aside) {
        cover->setAttribute(Qt::WA_WState_Visible, true);
        const bool isBlank = cover == m_bar ? barIsBlank : static_cast<const EdgeFade *>(cover)->isBlank();
        if (!isBlank)
            update(QRegion(cover->geometry()) + cover->geometry().translated(offset));
    }
}

bool ScrollArea::liesOnFlatGround() const
{
    const QWidget *top = window();
    const QRect area(m_viewport->mapTo(top, QPoint()), m_viewport->size());
    const QWidget *holder = m_viewport;
    for (const Element *element = this; element; holder = element, element = element->parentElement()) {
        // A sibling stacked under the one that holds the viewport shows through it, and would move with the content;
        // one over it, beyond the area's own fades and bar, would keep Qt from copying the picture at all.
        for (const QObject *child : element->children()) {
            if (child == holder || (element == this && child != m_viewport))
                continue;
            const auto *sibling = qobject_cast<const QWidget *>(child);
            if (sibling && !sibling->isWindow() && sibling->isVisible()
                && QRect(sibling->mapTo(top, QPoint()), sibling->size()).intersects(area))
                return false;
        }
        if (element->paintsContent() || element->effectiveOpacity() < 1 || element->semantics().click)
            return false;
        const QRectF inside(element->mapFrom(top, area.topLeft()), area.size());
        // The innermost painted layer lies on top: a flat fill that covers the whole viewport is the ground.
        for (const Layer &layer : element->layers()) {
            if (!layer.isPainted())
                continue;
            // A fill that is clear at present, as one shown only in some states is, paints nothing.
            if (layer.kind == Layer::Kind::Fill && layer.stops.isEmpty()
                && layer.blended(element->resolve(layer.color)).alpha() == 0)
                continue;
            if (layer.kind == Layer::Kind::Fill) {
                return layer.stops.isEmpty() && layer.progress >= 1 && element->resolve(layer.color).alpha() == 255
                    && coversWithin(layer, inside);
            }
            const double edge = layer.radius + layer.lineWidth + 1;
            if (!QRectF(layer.bounds).adjusted(edge, edge, -edge, -edge).contains(inside))
                return false;
        }
    }
    // Nothing of ours paints behind the content. A window paints its palette's colour under all that it holds,
    // unless it lets the desktop show through.
    return holder->isWindow() && paintsSolidBackground(*holder);
}

void ScrollArea::bringIntoSight(const QWidget &widget)
{
    for (QWidget *outer = widget.parentWidget(); outer; outer = outer->parentWidget()) {
        if (auto *area = dynamic_cast<ScrollArea *>(outer); area && area->m_viewport->isAncestorOf(&widget))
            area->reveal(widget, {});
    }
}

void ScrollArea::keepInSight(const QWidget &widget, const std::function<void()> &change)
{
    for (QWidget *outer = widget.parentWidget(); outer; outer = outer->parentWidget()) {
        auto *area = dynamic_cast<ScrollArea *>(outer);
        if (area && area->m_direction == Axis::Vertical && area->m_viewport->isAncestorOf(&widget)) {
            // Scrolled since the last paint, the sight is remembered as it is now, before the change.
            if (!area->m_held)
                area->holdPlaceInSight();
            change();
            area->rearrange();
            return;
        }
    }
    change();
}

void ScrollArea::holdPlaceInSight()
{
    m_held.reset();
    if (m_pinned || !m_viewport->isVisible() || m_viewport->width() <= 0)
        return;
    // The long text that reaches the top of sight, or just below it where the top falls between rows. The line kept
    // is the one that a reader sees first, below the top edge by about half a line: one that shows only its last few
    // points there would keep, at a narrower width, the rest of its words on the lines that the reader sees.
    const int width = m_viewport->width();
    for (const int y : {12, 24, 36, 48, 60}) {
        for (const int x : {width / 2, width / 4, width * 3 / 4}) {
            for (QWidget *at = m_viewport->childAt(x, y); at && at != m_viewport; at = at->parentWidget()) {
                auto *text = dynamic_cast<HoldsTextPlace *>(at);
                if (!text)
                    continue;
                // A text no taller than the sight holds no place of its own: a list keeps its rows, and a grid's
                // cards flow anew into its columns.
                if (at->height() <= viewportLength())
                    break;
                const std::optional<int> top = text->holdPlaceAt(at->mapFrom(m_viewport, QPoint(x, y)).y());
                const int inViewport = top ? at->mapTo(m_viewport, QPoint(0, *top)).y() : 0;
                // A text measured further since it was placed tells of lines elsewhere, until it is placed again.
                if (top && inViewport <= y && inViewport > y - viewportLength()) {
                    m_held = HeldPlace{at, inViewport};
                    return;
                }
                break;
            }
        }
    }
}

std::optional<int> ScrollArea::heldPlaceShift()
{
    if (!m_held || m_pinned || m_seeksEnd || m_target)
        return std::nullopt;
    QWidget *widget = m_held->text;
    const std::optional<int> top = widget && m_viewport->isAncestorOf(widget) && widget->isVisible()
        ? dynamic_cast<HoldsTextPlace *>(widget)->heldPlace()
        : std::nullopt;
    if (!top) {
        m_held.reset();
        return std::nullopt;
    }
    return widget->mapTo(m_viewport, QPoint(0, *top)).y() - m_held->top;
}

bool ScrollArea::heldPlaceMoved()
{
    return heldPlaceShift().value_or(0) != 0;
}

void ScrollArea::keepHeldPlace()
{
    if (const int shift = heldPlaceShift().value_or(0); shift != 0) {
        m_movedInSight += shift;
        arrangeContent();
    }
}

void ScrollArea::layOutSight()
{
    // Laid out as they are painted, the blocks that come into sight above the text kept would show it moved for a
    // frame, or for good after a scroll: laid out first, that text is put back before anything is painted.
    // Without a place held, as at a new one that the reader jumped to, nothing in sight was shown yet to move.
    // Putting it back brings other parts into sight, which are laid out in turn, unless it cannot be put back, as at
    // the end.
    for (int pass = 0; pass < 3 && m_held; ++pass) {
        QWidget *widget = m_held->text;
        if (!widget || !m_viewport->isAncestorOf(widget))
            return;
        const int top = widget->mapFrom(m_viewport, QPoint()).y();
        if (!dynamic_cast<HoldsTextPlace *>(widget)->layOutBetween(top, top + viewportLength()))
            return;
        const int position = m_position;
        keepHeldPlace();
        if (m_position == position)
            return;
    }
}

void ScrollArea::arrange(QRect bounds)
{
    // A sheet's fields reach the edge of its card, where the bar would lie over them: there it has a strip of its own
    // while the content scrolls. The content is placed at the width it had last time, and only again at the other one
    // when that no longer holds, so that a pass over a steady sheet lays each text out once and at one width.
    const bool mayLeaveStrip = m_direction == Axis::Vertical && m_options.indicator && Overlay::isInSheet(*this);
    const auto placeContent = [&](bool leavesStrip) {
        m_leavesBarStrip = leavesStrip;
        const int strip = leavesStrip ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
        m_viewport->place(bounds.adjusted(0, 0, -strip, 0));
        arrangeContent();
    };
    placeContent(mayLeaveStrip && m_leavesBarStrip);
    // Narrower content is only taller: if it fits beside the strip it fits without, and if it scrolls at the whole
    // width it scrolls beside the strip too.
    if (mayLeaveStrip && m_leavesBarStrip != (maximumPosition() > 0))
        placeContent(!m_leavesBarStrip);
    keepHeldPlace();
    m_target.reset();
    m_seeksEnd = false;
    layOutSight();
    if (!m_pinned && maximumPosition() == 0)
        setPinned(true);
    m_startFade->cover(bounds, m_position);
    m_endFade->cover(bounds, maximumPosition() - m_position);
    updateBar(bounds);
}

void ScrollArea::updateBar(QRect bounds)
{
    const bool scrolls = maximumPosition() > 0;
    setFocusPolicy(scrolls && m_direction == Axis::Vertical ? Qt::TabFocus : Qt::NoFocus);
    const QSignalBlocker blocker(m_bar);
    m_bar->setRange(0, maximumPosition());
    m_bar->setPageStep(viewportLength());
    m_bar->setValue(m_position);
    const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_bar->setGeometry(m_direction == Axis::Vertical ? aligned({thickness, bounds.height()}, bounds, Align::Trailing)
                                                     : aligned({bounds.width(), thickness}, bounds, Align::Bottom));
    m_bar->setVisible(scrolls && m_options.indicator);
}

void ScrollArea::glide(int distance)
{
    if (!isMotionVisible()) {
        scrollTo(m_position + distance);
        return;
    }
    const int total = distance + (m_glide.state() == QAbstractAnimation::Running ? m_glideLeft : 0);
    m_glide.stop();
    m_glideLeft = total;
    m_glide.setStartValue(total);
    m_glide.setEndValue(0);
    m_glide.start();
}

void ScrollArea::glideToEnd()
{
    m_glide.stop();
    // Or the selection would stop the following again as soon as it came under the pointer.
    if (const QWidget *focus = window()->focusWidget(); m_viewport->isAncestorOf(focus) && hasSelection(*focus))
        setFocus(Qt::MouseFocusReason);
    if (isVisible() && isMotionVisible()) {
        m_arrival.setStartValue(std::min(maximumPosition() - m_position, viewportLength()));
        m_arrival.setEndValue(0);
        m_arrival.start();
    }
    rearrange();
}

bool ScrollArea::isSelecting() const
{
    const QWidget *focus = window()->focusWidget();
    // A selection that the pointer has left behind does not count: a forgotten one would stop the following for good.
    return m_viewport->isAncestorOf(focus) && focus->underMouse()
        && (QGuiApplication::mouseButtons().testFlag(Qt::LeftButton) || hasSelection(*focus));
}

bool ScrollArea::isWithinScrollingPage() const
{
    for (const QWidget *outer = parentWidget(); outer; outer = outer->parentWidget()) {
        const auto *area = dynamic_cast<const ScrollArea *>(outer);
        if (area && area->m_direction == Axis::Vertical && area->maximumPosition() > 0)
            return true;
    }
    return false;
}

void ScrollArea::wheelEvent(QWheelEvent *event)
{
    const bool precise = !event->pixelDelta().isNull() && event->phase() != Qt::NoScrollPhase;
    const QPoint delta =
        precise ? event->pixelDelta() : event->angleDelta() * pointsPerNotch / QWheelEvent::DefaultDeltasPerStep;
    int distance = -delta.y();
    if (m_direction == Axis::Horizontal) {
        // A plain wheel moves a strip sideways, unless the page around it wants the wheel.
        const bool borrowsWheel = event->modifiers().testFlag(Qt::ShiftModifier) || !isWithinScrollingPage();
        const bool sideways = std::abs(delta.x()) > std::abs(delta.y());
        distance = sideways ? -delta.x() : (borrowsWheel ? distance : 0);
    }

    event->setAccepted(distance < 0 ? m_position > 0 : distance > 0 && m_position < maximumPosition());
    if (!event->isAccepted())
        return;
    if (precise || std::abs(distance) < pointsPerNotch)
        scrollTo(m_position + distance);
    else
        glide(distance);
}

void ScrollArea::keyPressEvent(QKeyEvent *event)
{
    const int page = std::max(arrowStep, viewportLength() - arrowStep);
    const int key = m_direction == Axis::Vertical ? event->key() : 0;
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown)
        glide(key == Qt::Key_PageUp ? -page : page);
    else if (hasFocus() && (key == Qt::Key_Up || key == Qt::Key_Down))
        glide(key == Qt::Key_Up ? -arrowStep : arrowStep);
    else if (hasFocus() && key == Qt::Key_Home)
        scrollTo(0);
    else if (hasFocus() && key == Qt::Key_End)
        scrollToEnd();
    else
        event->ignore();
}

} // namespace ui
