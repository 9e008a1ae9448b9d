#include "Design/Engine/TransientScrollBar.h"

namespace ui {
namespace {

constexpr std::chrono::milliseconds lingerTime{1200};

} // namespace

TransientScrollBar::TransientScrollBar(Qt::Orientation orientation, QWidget *area) : QScrollBar(orientation, area)
{
    setAttribute(Qt::WA_Hover);
    m_lingering.setSingleShot(true);
    connect(&m_lingering, &QTimer::timeout, this, [this] { update(); });
}

void TransientScrollBar::flash()
{
    m_lingering.start(lingerTime);
    update();
}

/// The area shows its bar when the content outgrows it, which is the moment to tell that there is more.
void TransientScrollBar::showEvent(QShowEvent *)
{
    flash();
}

void TransientScrollBar::paintEvent(QPaintEvent *event)
{
    if (m_lingering.isActive() || underMouse() || isSliderDown())
        QScrollBar::paintEvent(event);
}

} // namespace ui
