/*
 * Draws a colour picker whose tone square, hue strip and digits field all read and write one
 * colour binding. The hue is kept in a state of its own, which the square and the strip share.
 * Drags reach them as fractions from 0 to 1 that become hue, saturation and value, and change
 * handlers bring the hue and the digits back in line when the colour changes elsewhere. The wheel
 * is a separate drawing that shares the hue stops.
 */
#include "Design/Controls/ColorPicker.h"

#include "Design/Kit/Content.h"
#include "Design/Kit/Fields.h"
#include "Design/Kit/Stacks.h"

#include <QPainter>

namespace ui {
namespace {

constexpr double knobRadius = 6;
constexpr int digitCount = 6;

/// From 0 to 1 along each side of a control.
using Pick = std::function<void(float across, float down)>;

// Makes seven stops a sixth apart. The remainder takes the last one back to hue 0, so the range
// ends in the red it began with; `i` = 2 gives green at one third.
QGradientStops hueStops()
{
    constexpr int sextants = 6;
    QGradientStops stops;
    for (int i = 0; i <= sextants; ++i)
        stops.append({double(i) / sextants, QColor::fromHsvF(float(i % sextants) / sextants, 1, 1)});
    return stops;
}

QLinearGradient gradient(QPointF from, QPointF to, const QGradientStops &stops)
{
    QLinearGradient result(from, to);
    result.setStops(stops);
    return result;
}

void fillRounded(QPainter &painter, const QRectF &bounds, const QBrush &brush)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawRoundedRect(bounds, knobRadius + 1, knobRadius + 1);
}

// The centre moves inside bounds shrunk by 7 on each side, so the knob is never cut off: in a
// width of 100 it runs from 7 to 93. In the strip, 14 high, no height is left and the knob stays
// on the middle line.
void paintKnob(QPainter &painter, const QRectF &bounds, double across, double down)
{
    const QRectF track = bounds - QMarginsF(1, 1, 1, 1) * (knobRadius + 1);
    const QPointF centre = track.topLeft() + QPointF(track.width() * across, track.height() * down);
    painter.setBrush(Qt::NoBrush);
    // The wider dark ring goes first and the white one over it, which leaves a thin dark rim so
    // that the knob shows on pale colours too.
    for (const QPen &pen : {QPen(Theme::black.opacity(0.4).resolve(), 3.5), QPen(Qt::white, 2)}) {
        painter.setPen(pen);
        painter.drawEllipse(centre, knobRadius - 1, knobRadius - 1);
    }
}

View pickingArea(Painter paint, int height, Pick pick)
{
    // Positions within 6 of an edge count as the edge: for a length of 112, 6 gives 0, 56 gives
    // 0.5 and 106 gives 1. The lower limit of 1.0 keeps the divisor above zero in a very short
    // control, and the clamp holds drags that leave the control.
    const auto fraction = [](double position, int length) {
        return float(std::clamp((position - knobRadius) / std::max(1.0, length - 2 * knobRadius), 0.0, 1.0));
    };
    return canvas(std::move(paint)).height(height).cursor(Qt::CrossCursor).onDrag([=](const Drag &drag) {
        pick(fraction(drag.position.x(), drag.size.width()), fraction(drag.position.y(), drag.size.height()));
    });
}

View toneSquare(const Binding<QColor> &color, const State<float> &hue)
{
    // Two layers make the tones: white to the pure hue from left to right for saturation, then
    // clear to black from top to bottom for value. Value grows upwards while `down` grows
    // downwards, hence the `1 -` here and in the drag.
    const auto paint = [=](QPainter &painter, const QRectF &bounds) {
        const QColor pure = QColor::fromHsvF(hue(), 1, 1);
        fillRounded(painter, bounds, gradient(bounds.topLeft(), bounds.topRight(), {{0, Qt::white}, {1, pure}}));
        fillRounded(
            painter, bounds, gradient(bounds.topLeft(), bounds.bottomLeft(), {{0, Qt::transparent}, {1, Qt::black}}));
        paintKnob(painter, bounds, color().hsvSaturationF(), 1 - color().valueF());
    };
    // The hue comes from the state and not from the colour, so a drag through grey or black does
    // not lose it.
    return pickingArea(
        paint, 96, [=](float across, float down) { color.set(QColor::fromHsvF(hue(), across, 1 - down)); });
}

View hueStrip(const Binding<QColor> &color, const State<float> &hue)
{
    const auto paint = [=](QPainter &painter, const QRectF &bounds) {
        fillRounded(painter, bounds, gradient(bounds.topLeft(), bounds.topRight(), hueStops()));
        paintKnob(painter, bounds, hue(), 0.5);
    };
    // The hue is set before the colour, so that `followHue` compares the new colour with the hue
    // it was made from. On a grey the colour stays the same and only the hue moves.
    return pickingArea(paint, 14, [=](float across, float) {
        hue.set(across);
        color.set(QColor::fromHsvF(across, color().hsvSaturationF(), color().valueF()));
    });
}

QString digitsOf(const QColor &color)
{
    return color.name().last(digitCount).toUpper();
}

/// Invalid until all six digits are there.
QColor colorOf(const QString &typed)
{
    const QString digits = typed.trimmed().remove(u'#');
    // Qt would also read shorter forms such as "#abc", so without the length test the colour would
    // jump halfway through typing. Six characters that are not all hexadecimal still give an
    // invalid colour.
    return digits.size() == digitCount ? QColor::fromString(u'#' + digits) : QColor();
}

View digitsField(const Binding<QColor> &color)
{
    const State<QString> typed(digitsOf(color()));
    return textField(typed)
        .accessibleName(text("十六进制颜色", "Hex color"))
        .monospaced()
        .font(Theme::Type::small)
        .width(76)
        .onChange(typed,
            [=] {
                if (const QColor named = colorOf(typed()); named.isValid())
                    color.set(named);
            })
        .onChange(color, [=] {
            // Text that already names the colour is left alone, so "ff0000" is not turned into
            // capitals while it is being typed. An invalid colour has the `rgb()` of black, so
            // validity is tested as well; otherwise unfinished digits would stay when the colour
            // turns black.
            if (colorOf(typed()).rgb() != color().rgb() || !colorOf(typed()).isValid())
                typed.set(digitsOf(color()));
        });
}

} // namespace

View colorPicker(Binding<QColor> color)
{
    return [=] {
        // Kept apart from the colour, because greys have no hue and dull colours only a rough one.
        const State<float> hue(std::max(0.0F, color().hsvHueF()));
        // The hue moves only when it can no longer reproduce the colour, so rounding does not
        // nudge the knob. A grey reports a hue of -1 and leaves the last one in place.
        const auto followHue = [=] {
            const QColor now = color();
            if (QColor::fromHsvF(hue(), now.hsvSaturationF(), now.valueF()).rgb() != now.rgb() && now.hsvHueF() >= 0)
                hue.set(now.hsvHueF());
        };
        return column(
            {toneSquare(color, hue), row({hueStrip(color, hue), digitsField(color)}).spacing(Theme::Space::control)})
            .spacing(Theme::Space::control)
            .onChange(color, followHue);
    };
}

View colorWheel(int diameter)
{
    return canvas([](QPainter &painter, const QRectF &bounds) {
        // The sweep starts at 90 degrees, the top of the disc. The second layer goes from solid
        // white in the centre to faint white at the rim, which pales the hues inwards.
        QConicalGradient hues(bounds.center(), 90);
        hues.setStops(hueStops());
        QRadialGradient paleCentre(bounds.center(), bounds.width() / 2);
        paleCentre.setStops({{0, Qt::white}, {1, QColor(255, 255, 255, 50)}});
        painter.setPen(Qt::NoPen);
        for (const QBrush &brush : {QBrush(hues), QBrush(paleCentre)}) {
            painter.setBrush(brush);
            painter.drawEllipse(bounds);
        }
    }).frame(diameter, diameter);
}

} // namespace ui
