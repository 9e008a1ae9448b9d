/*
 * Posts a mouse move to a window when the widget last entered has moved from under a resting
 * pointer. Entering records the widget, its area and the pointer's position, both in window
 * coordinates, and a filter on the window keeps that position current. A review after a layout
 * compares the recorded area with the present one.
 */
#include "Design/Engine/StillPointer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace ui {
namespace {

QRect areaInWindow(const QWidget &widget)
{
    return {widget.mapTo(widget.window(), QPoint()), widget.size()};
}

class StillPointer final : public QObject {
public:
    static StillPointer &instance()
    {
        // Never destroyed: a window may outlive any static of ours.
        static auto *pointer = new StillPointer;
        return *pointer;
    }

    void enter(QWidget &widget, QPointF positionInWindow)
    {
        m_hovered = &widget;
        m_area = areaInWindow(widget);
        m_position = positionInWindow;
        // Qt keeps a filter once per object, so entering one widget after another in a window does
        // not make it run twice.
        if (QWindow *window = widget.window()->windowHandle())
            window->installEventFilter(this);
    }

    void review()
    {
        // Returning before `m_area` is updated leaves the movement to be noticed by a later
        // review.
        if (!m_hovered || QApplication::mouseButtons() != Qt::NoButton || QApplication::activePopupWidget())
            return;
        const QRect area = areaInWindow(*m_hovered);
        // The exchange stores the new area in either case, so one movement of the widget posts at
        // most one event.
        if (std::exchange(m_area, area) == area || area.contains(m_position.toPoint()))
            return;
        QWindow *window = m_hovered->window()->windowHandle();
        QCoreApplication::postEvent(
            window, new QMouseEvent(QEvent::MouseMove, m_position, window->mapToGlobal(m_position), {}, {}, {}));
    }

private:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            m_position = static_cast<QMouseEvent *>(event)->position();
        else if (event->type() == QEvent::Leave)
            m_hovered = nullptr;
        return false;
    }

    QPointer<QWidget> m_hovered;
    QRect m_area;
    QPointF m_position;
};

} // namespace

void notePointerEntering(QWidget &widget, const QEnterEvent &event)
{
    StillPointer::instance().enter(widget, widget.mapTo(widget.window(), event.position()));
}

void reviewHover()
{
    StillPointer::instance().review();
}

} // namespace ui
