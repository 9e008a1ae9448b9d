/*
 * Draws and operates a slider with whole stops. Dragging, keys and assistive tools all write to
 * the `stop` binding, and the painting reads it back as an animated fraction from 0 to 1, so the
 * value jumps while the knob glides. `pointAt` turns a fraction into a place and `stopUnder` does
 * the reverse, so the two must keep using the same margins.
 */
#include "Screens/Chat/Composer/Models/SteppedSlider.h"

#include "Design/Kit.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace ui;

namespace {

constexpr int sliderHeight = Theme::Size::reasoningSlider;
constexpr int narrowestSlider = Theme::Size::narrowestReasoningSlider;
constexpr double trackHeight = Theme::Size::reasoningTrack;
constexpr double knobRadius = Theme::Size::reasoningKnob;
constexpr double dotRadius = Theme::Size::reasoningStop;

// The knob's centre stays one radius away from either edge, so that the knob is never cut off.
// With a radius of 10 and a width of 220, the fractions 0, 0.5 and 1 lie 10, 110 and 210 from the
// left.
QPointF pointAt(const QRectF &bounds, double fraction)
{
    return {bounds.left() + knobRadius + (bounds.width() - 2 * knobRadius) * fraction, bounds.center().y()};
}

void paintBar(QPainter &painter, const QRectF &bounds, double fraction, Color color)
{
    // The bar reaches to the far edge of the knob, not to its centre. At fraction 1 it fills the
    // whole width, and at 0 it is still as wide as the knob.
    const double width = pointAt(bounds, fraction).x() + knobRadius - bounds.left();
    painter.setBrush(color.resolve());
    painter.drawRoundedRect(QRectF(bounds.left(), bounds.center().y() - trackHeight / 2, width, trackHeight),
        trackHeight / 2, trackHeight / 2);
}

void paintDots(QPainter &painter, const QRectF &bounds, double fraction, int lastStop)
{
    // `lastStop` must be at least 1, or the division below has no valid result. `steppedSlider`
    // sees to that.
    for (int dot = 0; dot <= lastStop; ++dot) {
        const double place = double(dot) / lastStop;
        // Dots beyond the filled bar are muted and the others take the background colour, to stand
        // out from the fill. As the fraction is the animated one, the dots change while the bar
        // passes them.
        painter.setBrush((place > fraction ? Theme::muted.opacity(0.55) : Theme::background.opacity(0.82)).resolve());
        painter.drawEllipse(pointAt(bounds, place), dotRadius, dotRadius);
    }
}

void paintKnob(QPainter &painter, QPointF centre)
{
    constexpr double shadowRadius = Theme::Size::reasoningKnobShadow;
    // The shadow sits one pixel low. Its colour is even up to three quarters of the radius and
    // fades out from there.
    QRadialGradient shadow(centre + QPointF(0, 1), shadowRadius);
    shadow.setColorAt(0.75, Theme::black.opacity(0.24).resolve());
    shadow.setColorAt(1, Qt::transparent);
    painter.setBrush(shadow);
    painter.drawEllipse(shadow.center(), shadowRadius, shadowRadius);

    painter.setBrush(Theme::white.resolve());
    painter.drawEllipse(centre, knobRadius, knobRadius);
    // Half a pixel less in radius keeps the one pixel line inside the knob's edge. The pen stays
    // set afterwards, so the knob has to be painted last or later shapes would get an outline too.
    painter.setPen(Theme::black.opacity(0.25).resolve());
    painter.drawEllipse(centre, knobRadius - 0.5, knobRadius - 0.5);
}

int stopUnder(const Drag &drag, int lastStop)
{
    // Undoes `pointAt`. With a radius of 10, a width of 220 and a last stop of 4, a press at 75
    // gives 65 / 200 = 0.325, then 1.3, and so stop 1. Presses beyond the ends are clamped to the
    // first or the last stop.
    const double fraction = (drag.position.x() - knobRadius) / (drag.size.width() - 2 * knobRadius);
    return int(std::lround(std::clamp(fraction, 0.0, 1.0) * lastStop));
}

// At either end an arrow key returns the stop unchanged rather than nothing, so the key still
// counts as used. Other keys return nothing.
std::optional<int> stopAfterKey(int key, int stop, int lastStop)
{
    switch (key) {
    case Qt::Key_Left:
        return std::max(stop - 1, 0);
    case Qt::Key_Right:
        return std::min(stop + 1, lastStop);
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return lastStop;
    default:
        return {};
    }
}

} // namespace

View steppedSlider(const Binding<int> &stop, int lastStop, const Text &spoken)
{
    // Avoids dividing by zero. A caller that passes 0 gets two dots, so its binding may be handed
    // stop 1.
    lastStop = std::max(lastStop, 1);
    const Number fraction = animated([=] { return double(stop()) / lastStop; }, shortMotion);
    const auto paint = [=](QPainter &painter, const QRectF &bounds) {
        // The bars and dots are filled shapes without outlines. They are painted from back to
        // front: the full track, the filled part, the dots, then the knob.
        painter.setPen(Qt::NoPen);
        paintBar(painter, bounds, 1, Theme::subtle);
        paintBar(painter, bounds, fraction(), Theme::ink.opacity(0.85));
        paintDots(painter, bounds, fraction(), lastStop);
        paintKnob(painter, pointAt(bounds, fraction()));
    };
    const auto press = [=](const QKeyEvent &event) {
        const std::optional<int> wanted = stopAfterKey(event.key(), stop(), lastStop);
        if (wanted)
            stop.set(*wanted);
        // Tells the caller whether the key was used, so that others, such as Tab, are not
        // swallowed.
        return wanted.has_value();
    };
    // It may grow to any width but has a fixed height. Assistive tools work with doubles, so what
    // they set is rounded to a whole stop.
    return canvas(paint)
        .frame(
            {.minWidth = narrowestSlider, .maxWidth = unbounded, .minHeight = sliderHeight, .maxHeight = sliderHeight})
        .onDrag([=](const Drag &drag) { stop.set(stopUnder(drag, lastStop)); })
        .onKey(press)
        .focusable()
        .cursor(Qt::PointingHandCursor)
        .role(Role::Slider)
        .accessibleRange(Binding<double>([=] { return double(stop()); }, [=](double now) { stop.set(qRound(now)); }), 0,
            lastStop, 1, spoken);
}
