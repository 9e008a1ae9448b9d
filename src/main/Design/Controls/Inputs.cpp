/*
 * Builds form controls that keep no value of their own: each reads its state from a binding and
 * writes changes back to it. The switch and the checkbox share one click handler that flips the
 * binding. Drags and keys on the slider pass through one function that snaps and clamps, while the
 * stepper's buttons and keys share a clamped addition. Roles, and ranges where there are any, are
 * given to screen readers too.
 */
#include "Design/Controls/Inputs.h"

#include "Design/Kit/Content.h"
#include "Design/Kit/Motion.h"
#include "Design/Kit/Stacks.h"

#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace ui {
namespace {

constexpr Color track = Color(qRgba(20, 20, 19, 42), qRgba(250, 249, 245, 52));
constexpr int sliderKnob = 16;
constexpr int keyStepsPerRange = 20;

View checkable(const View &view, const Binding<bool> &on)
{
    return view.onClick([on] { on.set(!on()); }).role(Role::CheckBox).selected(on);
}

View switchTrack(const Binding<bool> &on)
{
    const Number position = animated(either(on, 1.0, 0.0), shortMotion);
    return canvas([on, position](QPainter &painter, const QRectF &bounds) {
        const double radius = bounds.height() / 2;
        // The square root fades the knob less than the opacity asks: 0.25 becomes 0.5, while 1
        // stays 1.
        painter.setOpacity(std::sqrt(painter.opacity()));
        painter.setPen(Qt::NoPen);
        painter.setBrush((on() ? Theme::primaryButtonInk : Theme::white).resolve());
        // The knob travels the width less one diameter: in the 32 by 18 frame its centre goes from
        // 9 to 23 as `position` goes from 0 to 1.
        const QPointF centre(bounds.left() + radius + (bounds.width() - 2 * radius) * position(), bounds.center().y());
        painter.drawEllipse(centre, radius - 2, radius - 2);
    })
        .frame(32, 18)
        .background(either(on, Theme::accent, track), capsule);
}

void paintSlider(QPainter &painter, const QRectF &bounds, double fraction)
{
    constexpr double radius = sliderKnob / 2.0;
    const QPointF start(bounds.left() + radius, bounds.center().y());
    const QPointF end(bounds.right() - radius, start.y());
    const QPointF knob = start + (end - start) * fraction;
    // Read before the first stroke, which replaces the pen: the filled part takes the colour the
    // painter arrived with.
    const Color tint = painter.pen().color();
    const auto stroke = [&](Color color, QPointF to) {
        painter.setPen(QPen(color.resolve(), 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(start, to);
    };
    stroke(track, end);
    stroke(tint, knob);
    painter.setPen(QPen(Theme::black.opacity(0.22).resolve(), 1));
    painter.setBrush(Theme::white.resolve());
    painter.drawEllipse(knob, radius - 0.5, radius - 0.5);
}

double snapped(double value, const SliderOptions &options)
{
    // Steps count from the minimum, not from zero. The clamp comes after the rounding, which can
    // overshoot: with 0 to 10 in steps of 4, 10 rounds to 12 and is brought back to 10.
    if (options.step > 0)
        value = options.minimum + std::round((value - options.minimum) / options.step) * options.step;
    return std::max(options.minimum, std::min(value, options.maximum));
}

std::optional<double> valueAfterKey(int key, double value, const SliderOptions &options)
{
    // A continuous slider still needs a key step, a twentieth of the range: 0.05 between 0 and 1.
    // Results may leave the range here, as the caller snaps them.
    const double step = options.step > 0 ? options.step : (options.maximum - options.minimum) / keyStepsPerRange;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        return value - step;
    case Qt::Key_Right:
    case Qt::Key_Up:
        return value + step;
    case Qt::Key_Home:
        return options.minimum;
    case Qt::Key_End:
        return options.maximum;
    default:
        return {};
    }
}

} // namespace

View toggle(Binding<bool> on, View title)
{
    return [=] {
        const View whole =
            title.isEmpty() ? switchTrack(on) : row({title, spacer(Theme::Space::small), switchTrack(on)});
        return checkable(whole, on);
    };
}

View checkbox(Binding<bool> on, View title)
{
    const View box = icon(either(on, u"checkmark"_s, QString()))
                         .font(Theme::Type::tiny, Weight::Bold)
                         .color(Theme::primaryButtonInk)
                         .frame(15, 15)
                         .background(either(on, Theme::accent, Theme::surface), Theme::Radius::tag)
                         .border(either(on, Theme::clear, Theme::borderStrong.onHover(Theme::muted)));
    return checkable(row({box, std::move(title)}).spacing(Theme::Space::snug), on);
}

View slider(Binding<double> value, SliderOptions options)
{
    const double range = options.maximum - options.minimum;
    const auto paint = [=](QPainter &painter, const QRectF &bounds) {
        // An empty range would divide by zero, so its knob rests at the start; the clamp keeps a
        // bound value outside the range from drawing the knob off the track.
        paintSlider(painter, bounds, range > 0 ? std::clamp((value() - options.minimum) / range, 0.0, 1.0) : 0);
    };
    const auto drag = [=](const Drag &step) {
        // onEditing hears true before the first value is written and false after the last one, so
        // a listener can bracket the whole drag.
        if (step.phase == Drag::Phase::Began && options.onEditing)
            options.onEditing(true);
        // Measured between the knob's end positions, half a knob in from each side: at a width of
        // 140, x = 8 gives 0 and x = 132 gives 1. Beyond them the fraction leaves 0 to 1 and
        // snapped() clamps it.
        const double fraction = (step.position.x() - sliderKnob / 2.0) / std::max(1, step.size.width() - sliderKnob);
        value.set(snapped(options.minimum + fraction * range, options));
        if (step.phase == Drag::Phase::Ended && options.onEditing)
            options.onEditing(false);
    };
    const auto press = [=](const QKeyEvent &event) {
        const std::optional<double> wanted = valueAfterKey(event.key(), value(), options);
        if (wanted)
            value.set(snapped(*wanted, options));
        // False for a key the slider has no use for. Changes by key do not call onEditing.
        return wanted.has_value();
    };
    const Text spoken = [value, words = options.spoken] { return words ? words(value()) : QString::number(value()); };
    // In a row of its own, so that modifiers added later do not shift the coordinates of a drag.
    return row({canvas(paint)
            .frame({.minWidth = 2 * sliderKnob, .idealWidth = 140, .minHeight = 20, .maxHeight = 20})
            .onDrag(drag)
            .onKey(press)
            .focusable()
            .cursor(Qt::PointingHandCursor)
            .role(Role::Slider)
            .accessibleName(options.name)
            .accessibleRange(value, options.minimum, options.maximum, options.step, spoken)});
}

View stepper(Binding<int> value, int minimum, int maximum, View title, int step)
{
    // std::clamp needs the minimum to be no greater than the maximum. With a maximum of 100 and a
    // step of 5, 98 goes to 100.
    const auto add = [=](int change) { value.set(std::clamp(value() + change, minimum, maximum)); };
    const auto press = [=](const QKeyEvent &event) {
        if (event.key() != Qt::Key_Up && event.key() != Qt::Key_Down)
            return false;
        add(event.key() == Qt::Key_Up ? step : -step);
        return true;
    };
    const auto button = [&](const char *symbol, Phrase name, int change) {
        return icon(symbol)
            .font(Theme::Type::tiny, Weight::Semibold)
            .frame(26, 24)
            .background(Theme::clear.onHover(Theme::subtle), Theme::Radius::small)
            .onClick([=] { add(change); })
            .repeatsWhileHeld()
            .enabled([=] { return change < 0 ? value() > minimum : value() < maximum; })
            .accessibleName(std::move(name));
    };
    const View buttons = row({
                                 button("minus", text("减少", "Decrease"), -step),
                                 divider().height(12),
                                 button("plus", text("增加", "Increase"), step),
                             })
                             .color(Theme::ink)
                             .padding(Theme::Space::hairline)
                             .background(Theme::surface, Theme::Radius::control)
                             .border(Theme::borderStrong.opacity(0.62));
    // The accessible range works in doubles, so this adapter widens the int and rounds what is
    // written back: 2.6 is stored as 3.
    const Binding<double> number{[value] { return double(value()); }, [value](double now) { value.set(qRound(now)); }};
    return row({std::move(title), buttons})
        .spacing(Theme::Space::small)
        .onKey(press)
        .role(Role::SpinBox)
        .accessibleRange(number, minimum, maximum, step, [value] { return QString::number(value()); });
}

} // namespace ui
