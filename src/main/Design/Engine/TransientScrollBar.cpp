#include "Design/Engine/TransientScrollBar.h"

namespace ui {
namespace {

constexpr std::chrono::milliseconds lingerTime{1200};

} // namespace

TransientScrollBar::TransientScrollBar(Qt::Orientation orientation, QWidget *area) : SteadyScrollBar(orientation, area)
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

bool TransientScrollBar::isShowing() const
{
    return m_lingering.isActive() || underMouse() || isSliderDown();
}

bool TransientScrollBar::isBlank() const
{
    return !m_painted && !isShowing();
}

void TransientScrollBar::sliderChange(SliderChange change)
{
    // A bar that is not shown has nothing to paint again when the content moves: what lies under it was copied with
    // the content, and its strip is not painted down the whole list at each step.
    if (!isBlank())
        SteadyScrollBar::sliderChange(change);
}

void TransientScrollBar::paintEvent(QPaintEvent *event)
{
    m_painted = isShowing();
    if (m_painted)
        SteadyScrollBar::paintEvent(event);
    else
        forgetPainted();
}

} // namespace ui
