/*
 * Applies the looks of a View by three routes. Fills and borders become layers through
 * `addPainted()`, whose colour changes run through `fade()`. Text modifiers go through `styled()`,
 * which writes one field of TextStyle inside `restyle()`. The others bind a value to a setter of
 * the Element or to a Shadow. Order counts for `shadow()`, which looks for the outermost fill at
 * the moment it is applied, so a background has to come before it.
 */
#include "Design/DesktopAppearance.h"
#include "Design/Engine/Shadow.h"
#include "Design/Kit/Motion.h"

#include <QVariantAnimation>

namespace ui {
namespace {

/// Fades a layer that is on the screen from the colour it has to `color`.
void fade(Element &element, Layer &layer, QPointer<QVariantAnimation> &animation, Color color)
{
    // Taken before the colour is replaced: it is the mix now on the screen, so a fade that
    // interrupts another starts from there and does not jump.
    const QColor previous = layer.blended(element.resolve(layer.color));
    layer.color = color;
    element.update();
    // An element not yet on the screen simply has the new colour, so its first colour does not
    // fade in.
    if (!element.isVisible() || !isMotionVisible())
        return;

    // The old animation goes before progress returns to 0, or two of them would write to the same
    // layer. One that has finished has deleted itself, which leaves the QPointer null, and
    // deleting null does nothing.
    delete animation.data();
    layer.previousColor = previous;
    layer.progress = 0;
    animation = new QVariantAnimation(&element);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(static_cast<int>(shortMotion.count()));
    animation->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(
        animation, &QVariantAnimation::valueChanged, &element, [&element, &layer](const QVariant &progress) {
            // Done before its time: the layout moved or widened the layer, or a list handed its row another item out
            // of sight, and showed its new colour at once.
            if (layer.progress >= 1)
                return;
            layer.progress = progress.toDouble();
            element.update();
        });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

Layer &addPainted(Element &element, Layer::Kind kind, const Paint &paint, std::optional<double> radius)
{
    // Read before the new layer is added, so that the radius comes from what the element already
    // had. A border without a radius of its own follows that surface; with no surface the corners
    // are square.
    const double followed = element.surface() ? element.surface()->radius : 0;
    Layer &layer = element.addLayer(kind);
    layer.radius = radius.value_or(followed);
    // The pointer to the running animation lives in this callback, so each painted layer fades on
    // its own.
    element.bind(paint, [&element, &layer, animation = QPointer<QVariantAnimation>()](Color color) mutable {
        fade(element, layer, animation, color);
    });
    return layer;
}

// The member pointer picks the field, so one function serves all text modifiers. T is deduced from
// a Bound, which is why callers with a plain value wrap it, as in `Flag(true)`.
template <typename Field, typename T> View styled(const View &view, Field TextStyle::*field, Bound<T> value)
{
    return view.with([field, value = std::move(value)](Element &element) {
        element.bind(
            value, [&element, field](const T &now) { element.restyle([&](TextStyle &style) { style.*field = now; }); });
    });
}

} // namespace

View View::background(Paint fill, double radius) const
{
    return with([=](Element &element) { addPainted(element, Layer::Kind::Fill, fill, radius); });
}

View View::gradient(QList<GradientStop> stops, Align from, Align to, double radius) const
{
    return with([=](Element &element) {
        // The layer is a fill with a clear colour, and the stops bring the gradient. They are
        // fixed values and need no binding.
        Layer &layer = addPainted(element, Layer::Kind::Fill, Theme::clear, radius);
        layer.stops = stops;
        layer.from = from;
        layer.to = to;
    });
}

View View::border(Paint color, Number width, std::optional<double> radius) const
{
    return with([=](Element &element) {
        // `addPainted()` runs while this callback is made, so the layer and its colour exist
        // before the first width arrives.
        element.bind(width, [&element, &layer = addPainted(element, Layer::Kind::Border, color, radius)](double now) {
            layer.lineWidth = now;
            element.update();
        });
    });
}

View View::dashedBorder(Paint color, double width, double dash, double gap, std::optional<double> radius) const
{
    return with([=](Element &element) {
        Layer &layer = addPainted(element, Layer::Kind::Border, color, radius);
        layer.lineWidth = width;
        layer.dash = dash;
        layer.gap = gap;
    });
}

View View::shadow(Paint color, Number blur, int y) const
{
    return with([=](Element &element) {
        // The element shares ownership through `keep()`, which lets the two bindings below hold a
        // bare reference to the shadow.
        const auto shadow = std::make_shared<Shadow>(element, element.outermost(Layer::Kind::Fill), y);
        element.keep(shadow);
        element.bind(color, [&cast = *shadow](Color now) { cast.setColor(now); });
        element.bind(blur, [&cast = *shadow](double now) { cast.setBlur(now); });
    });
}

View View::desktopCard(double cornerRadius) const
{
    // The order matters: the background provides the fill that `shadow()` looks for, and the
    // border names no radius, so it takes that of the surface already there.
    return background(Theme::surface, cornerRadius).border(Theme::border).shadow(Theme::cardShadow, 8, 2);
}

View View::clipped(double radius) const
{
    return with([=](Element &element) { element.clip(radius); });
}

View View::cornerRadius(Number radius) const
{
    return with(
        [=](Element &element) { element.bind(radius, [&element](double now) { element.setCornerRadius(now); }); });
}

View View::opacity(Number opacity) const
{
    return with([=](Element &element) { element.bind(opacity, [&element](double now) { element.setOpacity(now); }); });
}

View View::dark(Flag dark) const
{
    return with(
        [=](Element &element) { element.bind(dark, [&element](bool now) { DesktopAppearance::fix(element, now); }); });
}

View View::rotation(Number degrees) const
{
    return with([=](Element &element) { element.bind(degrees, [&element](double now) { element.setRotation(now); }); });
}

View View::color(Paint color) const
{
    return with([=](Element &element) { element.bind(color, [&element](Color now) { element.setForeground(now); }); });
}

View View::font(Number size) const
{
    return styled(*this, &TextStyle::size, std::move(size));
}

View View::font(Number size, Bound<Weight> weight) const
{
    // Size and weight are bound separately, so a change of one leaves the other alone.
    return font(std::move(size)).weight(std::move(weight));
}

View View::weight(Bound<Weight> weight) const
{
    return styled(*this, &TextStyle::weight, std::move(weight));
}

View View::typeface(Typeface typeface) const
{
    return styled(*this, &TextStyle::typeface, Bound<Typeface>(typeface));
}

View View::monospaced() const
{
    return typeface(Typeface::Monospace);
}

View View::monospacedDigits() const
{
    return styled(*this, &TextStyle::monospacedDigits, Flag(true));
}

View View::italic() const
{
    return styled(*this, &TextStyle::italic, Flag(true));
}

View View::underline(Flag underlined) const
{
    return styled(*this, &TextStyle::underline, std::move(underlined));
}

View View::strikethrough(Flag struck) const
{
    return styled(*this, &TextStyle::strikethrough, std::move(struck));
}

View View::tracking(double points) const
{
    return styled(*this, &TextStyle::tracking, Number(points));
}

View View::lineLimit(Bound<int> lines) const
{
    return styled(*this, &TextStyle::lineLimit, std::move(lines));
}

View View::elideMiddle() const
{
    // Sets two fields, the limit of one line and the middle elision; a `lineLimit()` applied to
    // the result writes the first of them again.
    return styled(lineLimit(1), &TextStyle::elidesMiddle, Flag(true));
}

View View::characterLimit(int characters) const
{
    return styled(*this, &TextStyle::characterLimit, Bound<int>(characters));
}

View View::lineSpacing(Number points) const
{
    return styled(*this, &TextStyle::lineSpacing, std::move(points));
}

View View::textAlign(Align alignment) const
{
    // Concerns the lines inside a text, whereas `align()` places the children of a container.
    return styled(*this, &TextStyle::alignment, Bound<Align>(alignment));
}

View View::selectable() const
{
    return styled(*this, &TextStyle::selectable, Flag(true));
}

} // namespace ui
