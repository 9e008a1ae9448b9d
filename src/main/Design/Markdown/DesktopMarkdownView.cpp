#include "Design/Markdown/DesktopMarkdownView.h"

#include "Core/Phrase.h"
#include "Design/EditMenu.h"
#include "Design/Engine/ScrollArea.h"
#include "Design/Links.h"
#include "Design/TextLines.h"
#include "Platform/Clipboard.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPainter>
#include <QTextDocument>
#include <QtEvents>

#include <cmath>

namespace {

/// A frame at 120 Hz, so that a piece which has to wait is still painted within one at 60.
constexpr qint64 frameNanoseconds = 8'000'000;
/// A grown text waits after the one before it for this many times what showing that took: streamed text takes a
/// third of the main thread at most.
constexpr qint64 pauseAfterShowing = 2;
constexpr int idealWidth = 480;
constexpr int maximumPaintedParts = 8;
constexpr qreal keyScrollStep = 40;
constexpr qreal pixelsPerWheelUnit = 0.5;
constexpr qreal dragScrollMargin = 12;

class AccessibleMarkdown : public QAccessibleWidget {
public:
    explicit AccessibleMarkdown(DesktopMarkdownView *view) : QAccessibleWidget(view, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? view().plainText() : QAccessibleWidget::text(kind);
    }

    /// An empty text, as an answer before its first words, has nothing to select or read.
    QStringList actionNames() const override
    {
        return view().plainText().isEmpty() ? QStringList() : QAccessibleWidget::actionNames();
    }

private:
    const DesktopMarkdownView &view() const { return *static_cast<const DesktopMarkdownView *>(widget()); }
};

QAccessibleInterface *accessibleMarkdown(const QString &className, QObject *object)
{
    return className == u"DesktopMarkdownView" ? new AccessibleMarkdown(static_cast<DesktopMarkdownView *>(object))
                                               : nullptr;
}

} // namespace

DesktopMarkdownView::DesktopMarkdownView(qreal fontSize, QWidget *parent) : QWidget(parent), m_document(fontSize)
{
    QAccessible::installFactory(accessibleMarkdown);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    // A text that grows paints only what it gained (showText); a new width paints it all (resizeEvent).
    setAttribute(Qt::WA_StaticContents);
    m_slices.setSingleShot(true);
    m_slices.callOnTimeout(this, [this] { breakFurther(); });
}

void DesktopMarkdownView::breakFurther()
{
    m_document.setWidth(width());
    // What is in sight stays where it is while what lies above it is measured.
    ui::ScrollArea::keepInSight(*this, [this] { m_document.breakFurther(ui::sliceBudget); });
    // The height grows from its estimate to the real one, and the lines that come into sight are painted.
    updateGeometry();
    update();
    if (m_document.isBreaking())
        m_slices.start();
}

std::optional<int> DesktopMarkdownView::holdPlaceAt(int y)
{
    m_document.setWidth(width());
    m_held = m_document.anchorAt(y);
    const std::optional<qreal> top = m_held ? m_document.topOf(*m_held) : std::nullopt;
    if (!top)
        m_held.reset();
    return top ? std::optional<int>(int(std::round(*top))) : std::nullopt;
}

std::optional<int> DesktopMarkdownView::heldPlace()
{
    if (!m_held)
        return std::nullopt;
    m_document.setWidth(width());
    const std::optional<qreal> top = m_document.placeOf(*m_held);
    return top ? std::optional<int>(int(std::round(*top))) : std::nullopt;
}

bool DesktopMarkdownView::layOutBetween(int top, int bottom)
{
    m_document.setWidth(width());
    return m_document.layOutBetween(top, bottom);
}

void DesktopMarkdownView::setText(const QString &text)
{
    takeText(text, text.startsWith(m_text));
}

void DesktopMarkdownView::takeText(const QString &text, bool grows)
{
    m_sinceShown.start();
    if (!grows) {
        select({});
        m_held.reset();
    }
    // A text that grew from one shown whole, and is shown whole, extends what the document was given.
    const bool extends = grows && isShownWhole(m_text) && isShownWhole(text);
    m_text = m_streamed = text;
    showText(extends);
    m_showNanoseconds = m_sinceShown.nsecsElapsed();
    m_awaitsPaint = true;
}

bool DesktopMarkdownView::isShownWhole(const QString &text) const
{
    return !m_characterLimit || text.size() <= *m_characterLimit;
}

void DesktopMarkdownView::setTextStyle(const ui::TextStyle &style)
{
    if (style.characterLimit == m_characterLimit)
        return;
    m_characterLimit = style.characterLimit;
    select({});
    showText();
}

void DesktopMarkdownView::showText(bool extends)
{
    QString shown = ui::withinLimit(m_text, m_characterLimit);
    // Once the limit is reached, what the text gains costs nothing.
    if (shown == m_shown)
        return;
    m_shown = std::move(shown);
    // The blocks above the first that changed stay where and as they are, so a streamed piece repaints only the end.
    const int unchanged = int(std::floor(m_document.setText(m_shown, extends)));
    m_changedFrom = std::min(m_changedFrom.value_or(unchanged), unchanged);
    m_repaint.schedule();
    Q_EMIT textChanged();
}

void DesktopMarkdownView::repaintChanged()
{
    // By now what lies around has been laid out for the new text too.
    if (m_awaitsPaint)
        m_showNanoseconds = m_sinceShown.nsecsElapsed();
    if (const std::optional<int> changed = std::exchange(m_changedFrom, std::nullopt)) {
        // Of the block that changed first, the lines above the end that grew are as they were.
        m_document.setWidth(width());
        const int from = std::max(*changed, int(std::floor(m_document.takeUnchangedHeight())));
        update(0, from, width(), std::max(height() - from, 0));
    }
}

QString DesktopMarkdownView::selectedText() const
{
    const Range range = selection();
    const Range whole = m_document.all();
    // A text cut short is still copied whole.
    if (m_shown != m_text && !range.isEmpty() && range.start == whole.start && range.end == whole.end)
        return m_text;
    return m_document.selectedText(range);
}

void DesktopMarkdownView::streamText(const QString &text)
{
    // Compared once: a long answer's text is read through at each piece.
    const bool extends = text.startsWith(m_text);
    const bool grows = !m_text.isEmpty() && extends;
    if (grows && m_frame.isActive()) {
        m_streamed = text;
        return;
    }
    // A flood of pieces is shown a few at a time, so that laying out and painting them leaves the window time for
    // everything else; pieces that come slower than they are shown are shown as they come.
    const qint64 pause = std::min(frameNanoseconds, m_showNanoseconds * pauseAfterShowing);
    if (grows && m_sinceShown.isValid() && m_sinceShown.nsecsElapsed() < pause) {
        m_streamed = text;
        const qint64 left = pause - m_sinceShown.nsecsElapsed();
        m_frame.start(int((left + 999'999) / 1'000'000), Qt::PreciseTimer, this);
        return;
    }
    m_frame.stop();
    takeText(text, extends);
}

QSize DesktopMarkdownView::sizeHint() const
{
    // Measuring at a width that is never used would lay out every block twice.
    return {idealWidth, height()};
}

int DesktopMarkdownView::heightForWidth(int width) const
{
    return int(std::ceil(m_document.heightFor(width)));
}

bool DesktopMarkdownView::event(QEvent *event)
{
    m_document.setWidth(width());
    if (event->type() == QEvent::ShortcutOverride) {
        // The window's Edit menu has the same keys, and would otherwise get them first.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void DesktopMarkdownView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Part by part: a view under a scroll that copied its picture has a strip to paint at each end, and the lines
    // between would be laid out and drawn only to be clipped away.
    const QRegion &region = event->region();
    if (region.rectCount() <= maximumPaintedParts) {
        for (const QRect &part : region)
            m_document.paint(painter, part, selection());
    } else {
        m_document.paint(painter, region.boundingRect(), selection());
    }
    if (!m_slices.isActive() && m_document.isBreaking())
        m_slices.start();
    if (std::exchange(m_awaitsPaint, false))
        m_showNanoseconds = m_sinceShown.nsecsElapsed();
}

void DesktopMarkdownView::timerEvent(QTimerEvent *)
{
    m_frame.stop();
    // What waited grew from the text shown.
    if (m_streamed.size() != m_text.size())
        takeText(m_streamed, true);
}

void DesktopMarkdownView::resizeEvent(QResizeEvent *event)
{
    if (event->size().width() != event->oldSize().width())
        update();
}

void DesktopMarkdownView::mousePressEvent(QMouseEvent *event)
{
    // Passing on the press that opens the context menu would hand the focus, and so the selection, to the window.
    if (event->button() != Qt::LeftButton)
        return;
    const auto doubleClickTime = std::exchange(m_doubleClickTime, std::nullopt);
    const bool isThirdClick = doubleClickTime
        && std::cmp_less(event->timestamp() - *doubleClickTime, QApplication::doubleClickInterval())
        && (event->position() - m_pressPoint).manhattanLength() < QApplication::startDragDistance();
    m_pressPoint = m_dragPoint = event->position();
    m_isClick = !isThirdClick;

    const MarkdownDocument::Position position = m_document.positionAt(m_pressPoint);
    if (isThirdClick)
        select(m_document.runAt(position));
    else
        select({event->modifiers().testFlag(Qt::ShiftModifier) ? m_anchor : position, position});
}

void DesktopMarkdownView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    m_pressPoint = m_dragPoint = event->position();
    m_doubleClickTime = event->timestamp();
    m_isClick = false;
    select(m_document.wordAt(m_document.positionAt(m_pressPoint)));
}

void DesktopMarkdownView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons().testFlag(Qt::LeftButton))
        drag(event->position());
    else
        hover(event->position());
}

void DesktopMarkdownView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !std::exchange(m_isClick, false) || !selection().isEmpty())
        return;
    if (const MarkdownLink link = m_document.linkAt(m_pressPoint); !link.isEmpty())
        followLink(QUrl(link.address), link.words, this);
}

void DesktopMarkdownView::wheelEvent(QWheelEvent *event)
{
    QPointF delta =
        event->pixelDelta().isNull() ? QPointF(event->angleDelta()) * pixelsPerWheelUnit : QPointF(event->pixelDelta());
    if (event->modifiers().testFlag(Qt::ShiftModifier) && delta.x() == 0)
        delta = delta.transposed();
    event->setAccepted(std::abs(delta.x()) > std::abs(delta.y()) && scrollSideways(event->position().y(), -delta.x()));
}

void DesktopMarkdownView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy))
        copy();
    else if (event->matches(QKeySequence::SelectAll))
        select(m_document.all());
    else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)
        event->setAccepted(
            scrollSideways(m_pressPoint.y(), event->key() == Qt::Key_Left ? -keyScrollStep : keyScrollStep));
    else
        QWidget::keyPressEvent(event);
}

void DesktopMarkdownView::focusOutEvent(QFocusEvent *event)
{
    // A menu that is about to copy the selection takes the focus too.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason && reason != Qt::ActiveWindowFocusReason)
        select({});
}

void DesktopMarkdownView::contextMenuEvent(QContextMenuEvent *event)
{
    showCopyMenu(*this, event->globalPos(),
        {.hasSelection = !selection().isEmpty(),
            .copy = [this] { copy(); },
            .selectAll = [this] { select(m_document.all()); },
            .link = m_document.linkAt(event->pos()).address});
}

DesktopMarkdownView::Range DesktopMarkdownView::selection() const
{
    return {std::min(m_anchor, m_cursor), std::max(m_anchor, m_cursor)};
}

void DesktopMarkdownView::select(const Range &range)
{
    m_anchor = range.start;
    m_cursor = range.end;
    update();
}

void DesktopMarkdownView::copy() const
{
    if (const QString selected = selectedText(); !selected.isEmpty())
        copyToClipboard(selected);
}

void DesktopMarkdownView::drag(QPointF point)
{
    const bool isNearPress = (point - m_pressPoint).manhattanLength() < QApplication::startDragDistance() / 2.0;
    if (isNearPress && m_dragPoint == m_pressPoint)
        return;
    m_isClick = false;
    const QPointF previous = std::exchange(m_dragPoint, point);

    // A table has no text to select, so dragging moves it: a plain mouse has no other way to its far columns.
    if (!m_document.isSelectableAt(m_pressPoint) && scrollSideways(m_pressPoint.y(), previous.x() - point.x()))
        return;
    const qreal inside = std::max(dragScrollMargin, std::min(point.x(), width() - dragScrollMargin));
    scrollSideways(point.y(), point.x() - inside);
    select({m_anchor, m_document.positionAt(point)});
}

void DesktopMarkdownView::hover(QPointF point)
{
    // A link's words can say anything, so the tooltip tells where it leads.
    const QString address = m_document.linkAt(point).address;
    setToolTip(address.isEmpty() ? QString() : Qt::convertFromPlainText(address));
    if (!address.isEmpty())
        setCursor(Qt::PointingHandCursor);
    else
        setCursor(m_document.isSelectableAt(point) ? Qt::IBeamCursor : Qt::ArrowCursor);
}

bool DesktopMarkdownView::scrollSideways(qreal y, qreal distance)
{
    if (!m_document.scrollAt(y, distance))
        return false;
    update();
    return true;
}

QVariant DesktopMarkdownView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return query == Qt::ImCurrentSelection ? selectedText() : QWidget::inputMethodQuery(query);
}
