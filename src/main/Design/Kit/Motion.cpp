/*
 * Makes a number glide to each new target. A read of `value` compares the target with the last
 * goal and, if they differ, schedules `follow`; the animation then feeds `m_value`, on which the
 * reader depends.
 */
#include "Design/Kit/Motion.h"

#include "Design/Engine/Watcher.h"
#include "Platform/SystemPreferences.h"

#include <QGuiApplication>
#include <QVariantAnimation>

namespace ui {
namespace {

class Easing {
public:
    Easing(Number target, std::chrono::milliseconds duration)
        : m_target(std::move(target)), m_watcher([this](Watcher &) { follow(); })
    {
        m_animation.setDuration(static_cast<int>(duration.count()));
        m_animation.setEasingCurve(QEasingCurve::OutCubic);
        // Values reported while the animation is stopped, as when `follow` sets its ends, are
        // ignored.
        QObject::connect(&m_animation, &QVariantAnimation::valueChanged, [this](const QVariant &now) {
            if (m_animation.state() == QAbstractAnimation::Running)
                m_value = now.toDouble();
        });
    }

    double value()
    {
        // The target is only ever read on behalf of a view, and so never after the view has gone.
        const double target = m_target();
        // The first read takes the target at once, without motion or notice to the binding that is
        // reading.
        if (!m_goal)
            m_value.setValueBypassingBindings(target);
        else if (*m_goal != target)
            m_watcher.schedule();
        m_goal = target;
        return m_value.value();
    }

private:
    void follow()
    {
        // Starts from the value now shown: turned back to 0 at 6 on the way to 10, it runs from 6
        // to 0.
        m_animation.stop();
        m_animation.setStartValue(m_value.value());
        m_animation.setEndValue(*m_goal);
        m_animation.start();
    }

    Number m_target;
    std::optional<double> m_goal;
    QProperty<double> m_value;
    QVariantAnimation m_animation;
    Watcher m_watcher;
};

} // namespace

Number animated(Number target, std::chrono::milliseconds duration)
{
    if (!isMotionVisible())
        return target;
    // Copies of the function share one easing.
    return [easing = std::make_shared<Easing>(std::move(target), duration)] { return easing->value(); };
}

bool isMotionVisible()
{
    return QGuiApplication::platformName() != u"offscreen" && !systemReducesMotion();
}

} // namespace ui
