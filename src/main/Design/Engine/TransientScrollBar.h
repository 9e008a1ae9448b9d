#pragma once

#include <QScrollBar>
#include <QTimer>

namespace ui {

/// A scroll bar that is seen only while its area scrolls, or under the pointer. It can be grabbed at any time.
class TransientScrollBar final : public QScrollBar {
public:
    TransientScrollBar(Qt::Orientation orientation, QWidget *area);

    /// Shows it for a moment.
    void flash();

private:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    QTimer m_lingering;
};

} // namespace ui
