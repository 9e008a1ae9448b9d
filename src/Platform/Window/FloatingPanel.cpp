#include "Platform/Window/FloatingPanel.h"

#include "Platform/Window/X11.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

namespace {

constexpr int edgeWidth = 9;
constexpr int cornerLength = 22;

Qt::WindowFlags panelFlags()
{
    // Window managers put a focused full-screen meeting above whatever merely "stays on top", and some hide the tool
    // windows of an inactive application. A window that they do not manage is spared both, and is on every desktop.
    const Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    return FloatingPanel::placesItself() ? flags | Qt::BypassWindowManagerHint : flags;
}

Qt::Edges edgesWithin(int reach, QPoint point, QSize size)
{
    return Qt::Edges()
        .setFlag(Qt::LeftEdge, point.x() < reach)
        .setFlag(Qt::TopEdge, point.y() < reach)
        .setFlag(Qt::RightEdge, point.x() >= size.width() - reach)
        .setFlag(Qt::BottomEdge, point.y() >= size.height() - reach);
}

/// No window manager keeps the panel's top, where its controls are, within reach.
QRect belowScreenTop(QRect frame, QPoint pointer)
{
    if (const QScreen *screen = QGuiApplication::screenAt(pointer))
        frame.moveTop(std::max(frame.top(), screen->availableGeometry().top()));
    return frame;
}

Qt::CursorShape cursorFor(Qt::Edges edges)
{
    const bool sideways = edges.testAnyFlags(Qt::LeftEdge | Qt::RightEdge);
    const bool upright = edges.testAnyFlags(Qt::TopEdge | Qt::BottomEdge);
    if (sideways && upright)
        return edges.testFlag(Qt::LeftEdge) == edges.testFlag(Qt::TopEdge) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    if (sideways)
        return Qt::SizeHorCursor;
    return upright ? Qt::SizeVerCursor : Qt::ArrowCursor;
}

/// Not by the pointer's position, which XWayland stops updating once the pointer is over a native window.
xcb_window_t windowUnderPointer()
{
    xcb_connection_t *server = x11::connection();
    const auto reply =
        x11::owned(xcb_query_pointer_reply(server, xcb_query_pointer(server, x11::rootWindow()), nullptr));
    return reply ? reply->child : XCB_NONE;
}

xcb_window_t keyboardOwner()
{
    xcb_connection_t *server = x11::connection();
    const auto reply = x11::owned(xcb_get_input_focus_reply(server, xcb_get_input_focus(server), nullptr));
    return reply ? reply->focus : XCB_NONE;
}

} // namespace

FloatingPanel::FloatingPanel() : QWidget(nullptr, panelFlags())
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAttribute(Qt::WA_Hover);
}

bool FloatingPanel::placesItself()
{
    return !QGuiApplication::platformName().startsWith(u"wayland");
}

void FloatingPanel::setContent(QWidget *content)
{
    m_content = content;
    content->setParent(this);
    content->setGeometry(rect());
}

bool FloatingPanel::holdsPointer() const
{
    if (m_drag)
        return true;
    return x11::connection() ? windowUnderPointer() == winId() : underMouse();
}

bool FloatingPanel::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        windowHandle()->installEventFilter(this);
        break;
    case QEvent::Hide:
        endDrag();
        returnKeyboard();
        break;
    case QEvent::Resize:
        if (m_content)
            m_content->setGeometry(rect());
        break;
    case QEvent::HoverMove:
        if (!m_drag)
            setCursor(cursorFor(edgesAt(static_cast<QHoverEvent *>(event)->position().toPoint())));
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool FloatingPanel::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        borrowKeyboard();
        showControls();
    }
    return false;
}

void FloatingPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Qt::Edges edges = edgesAt(event->position().toPoint());
    if (placesItself())
        m_drag = {.edges = edges, .lastPointer = event->globalPosition().toPoint(), .frame = geometry()};
    else if (edges)
        windowHandle()->startSystemResize(edges);
    else
        windowHandle()->startSystemMove();
}

void FloatingPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drag)
        return;
    // Step by step, because the panel may be fitted to its text in the middle of a move.
    const QPoint pointer = event->globalPosition().toPoint();
    const QPoint distance = pointer - std::exchange(m_drag->lastPointer, pointer);
    if (isInLiveResize())
        dragEdges(distance);
    else
        setGeometry(belowScreenTop(geometry().translated(distance), pointer));
}

void FloatingPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        endDrag();
}

void FloatingPanel::borrowKeyboard()
{
    if (x11::connection() && !isActiveWindow())
        m_keyboardLender = keyboardOwner();
    activateWindow();
}

// The server drops a hidden window's keyboard on the root window, and not every window manager picks it up there.
void FloatingPanel::returnKeyboard()
{
    const auto lender = static_cast<xcb_window_t>(std::exchange(m_keyboardLender, 0));
    if (lender == XCB_NONE || keyboardOwner() != x11::rootWindow())
        return;
    xcb_connection_t *server = x11::connection();
    // It is no error if that window has gone meanwhile.
    xcb_discard_reply(
        server, xcb_set_input_focus_checked(server, XCB_INPUT_FOCUS_PARENT, lender, XCB_CURRENT_TIME).sequence);
    xcb_flush(server);
}

Qt::Edges FloatingPanel::edgesAt(QPoint point) const
{
    return edgesWithin(edgeWidth, point, size()) ? edgesWithin(cornerLength, point, size()) : Qt::Edges();
}

void FloatingPanel::dragEdges(QPoint distance)
{
    const Qt::Edges edges = m_drag->edges;
    const auto along = [&](Qt::Edge edge, int length) { return edges.testFlag(edge) ? length : 0; };
    m_drag->frame.adjust(along(Qt::LeftEdge, distance.x()), along(Qt::TopEdge, distance.y()),
        along(Qt::RightEdge, distance.x()), along(Qt::BottomEdge, distance.y()));

    const QSize size = m_drag->frame.size().expandedTo(minimumSize());
    const QSize excess = size - m_drag->frame.size();
    const QPoint heldBack(along(Qt::LeftEdge, excess.width()), along(Qt::TopEdge, excess.height()));
    setGeometry({m_drag->frame.topLeft() - heldBack, size});
}

void FloatingPanel::endDrag()
{
    const bool wasResizing = isInLiveResize();
    m_drag.reset();
    if (wasResizing)
        resizeEnded();
}
