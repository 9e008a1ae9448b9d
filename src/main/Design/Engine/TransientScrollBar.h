#pragma once

#include "Design/Engine/SteadyScrollBar.h"

#include <QTimer>

namespace ui {

/// A scroll bar that is seen only while its area scrolls, or under the pointer. It can be grabbed at any time.
class TransientScrollBar final : public SteadyScrollBar {
public:
    TransientScrollBar(Qt::Orientation orientation, QWidget *area);

    /// Shows it for a moment.
    void flash();
    /// Whether the window shows nothing of it, and it is to paint nothing: what lies under it shows as it is.
    bool isBlank() const;

private:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void sliderChange(SliderChange change) override;

    bool isShowing() const;

    QTimer m_lingering;
    bool m_painted = false; // whether its last paint drew it
};

} // namespace ui
