/*
 * Fits an ordinary QWidget into the element layout. Measuring turns Qt's size hints, limits and
 * policies into extents, and arranging sets the resulting geometry. Text style and opacity pass
 * down to the widget, while its layout requests come back as invalidations.
 */
#include "Design/Engine/Embedded.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>

namespace ui {
namespace {

// A hint of 80 with limits 20 and 200 gives 20, 80, 200 under Preferred and 80, 80, 80 under
// Fixed. Without a hint, which Qt reports as -1, the limits alone decide.
Extent extentOf(QSizePolicy::Policy policy, int hint, int minimum, int maximum)
{
    maximum = std::min(maximum, unbounded);
    const bool hasHint = hint >= 0;
    const int ideal = std::clamp(hint, std::min(minimum, maximum), maximum);
    return {!hasHint || (policy & QSizePolicy::ShrinkFlag) != 0 ? minimum : ideal, ideal,
        !hasHint || (policy & QSizePolicy::GrowFlag) != 0 ? maximum : ideal};
}

} // namespace

Embedded::Embedded(Element *parent, const std::function<QWidget *(Element &)> &make) : Element(parent)
{
    m_widget = make(*this);
    if (m_widget->parentWidget() != this)
        m_widget->setParent(this);
}

Extent Embedded::measureWidth()
{
    return extentOf(m_widget->sizePolicy().horizontalPolicy(), m_widget->sizeHint().width(), m_widget->minimumWidth(),
        m_widget->maximumWidth());
}

Extent Embedded::measureHeight(int width)
{
    const QSizePolicy::Policy policy = m_widget->sizePolicy().verticalPolicy();
    // A widget that wants to expand skips this, since a fixed height would deny it spare room.
    if (m_widget->hasHeightForWidth() && (policy & QSizePolicy::ExpandFlag) == 0)
        return Extent::fixed(std::max(0, m_widget->heightForWidth(width)));
    return extentOf(policy, m_widget->sizeHint().height(), m_widget->minimumHeight(), m_widget->maximumHeight());
}

void Embedded::arrange(QRect bounds)
{
    m_widget->setGeometry(bounds);
}

void Embedded::textStyleChanged()
{
    if (auto *follower = dynamic_cast<FollowsTextStyle *>(m_widget))
        follower->setTextStyle(textStyle());
}

void Embedded::inkChanged()
{
    const double opacity = effectiveOpacity();
    QGraphicsOpacityEffect *effect = opacity < 1 ? new QGraphicsOpacityEffect : nullptr;
    if (effect)
        effect->setOpacity(opacity);
    // The widget owns its effect and deletes the previous one; null removes it at full opacity.
    m_widget->setGraphicsEffect(effect);
}

bool Embedded::event(QEvent *event)
{
    // Qt passes on `updateGeometry()` only while this is visible.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
        invalidate();
    return Element::event(event);
}

} // namespace ui
