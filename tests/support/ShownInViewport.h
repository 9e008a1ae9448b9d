#pragma once

#include "Design/Engine/ScrollArea.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

/// Counts the widgets shown right within a scroll area's viewport: its rows, and the shadows that they cast there.
class ShownInViewport : public QObject {
public:
    explicit ShownInViewport(const ui::ScrollArea &area) : m_area(area) { qApp->installEventFilter(this); }

    int count = 0;

private:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && widget && widget->parentWidget()
            && widget->parentWidget()->parentWidget() == &m_area)
            ++count;
        return false;
    }

    const ui::ScrollArea &m_area;
};
