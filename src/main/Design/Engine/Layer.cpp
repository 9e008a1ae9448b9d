/*
 * Works out how one layer changes the size of what it wraps, where the content goes inside it, and
 * how its fill or border is drawn. Sizes travel outwards through `widths` and `heights`, then the
 * width and bounds granted travel back inwards through `innerWidth` and `innerBounds`. `bounds`
 * must be set before the latter, and before anything is drawn, since the outline is built from it.
 * For a single colour, `prepare` and `paint` blend it and choose a road in the same way, so that a
 * picture started early has the key that painting looks for.
 */
#include "Design/Engine/Layer.h"

#include "Design/Engine/NinePatch.h"

#include <QPainter>

#include <cmath>

namespace ui {
namespace {

// A maximum also lets the content's range grow: content of at most 80 in a frame with a maximum of
// 300 may become 300 wide. A minimum alone only raises the lower end.
Extent limited(Extent inner, int min, int ideal, int max)
{
    Extent outer = inner;
    if (max != Frame::unset) {
        outer.max = max;
        outer.min = min != Frame::unset ? min : std::min(inner.min, max);
    } else if (min != Frame::unset) {
        outer.min = std::max(min, inner.min);
    }
    // A minimum above the maximum wins. `std::clamp` on the next line also needs its bounds in
    // order.
    outer.max = std::max(outer.max, outer.min);
    outer.ideal = std::clamp(ideal != Frame::unset ? ideal : inner.ideal, outer.min, outer.max);
    return outer;
}

// Any other alignment, corners included, makes a reveal slide vertically.
bool slidesSideways(const Layer &layer)
{
    return layer.frame.align == Align::Leading || layer.frame.align == Align::Trailing;
}

// An ideal length of 80 at progress 0.25 becomes a fixed 20. Once the reveal is complete, the
// content gets its flexible range back.
Extent revealed(Extent inner, double progress)
{
    return progress < 1 ? Extent::fixed(qRound(inner.ideal * progress)) : inner;
}

QPointF pointOf(const QRect &bounds, Align alignment)
{
    const QPointF at = fractions(alignment);
    return {bounds.x() + bounds.width() * at.x(), bounds.y() + bounds.height() * at.y()};
}

void paintShape(QPainter &painter, const Layer &layer, const QBrush &brush)
{
    if (layer.kind == Layer::Kind::Fill) {
        painter.fillPath(layer.shape(), brush);
    } else if (layer.dash > 0) {
        // Qt measures dashes in pen widths: a dash of 6 and a gap of 3 with a line of 2 become 3
        // and 1.5.
        QPen pen(brush, layer.lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setDashPattern({layer.dash / layer.lineWidth, layer.gap / layer.lineWidth});
        // A stroke is centred on its path, so half a line width of inset keeps it within the
        // bounds.
        painter.strokePath(layer.shape(layer.lineWidth / 2), pen);
    } else {
        // A ring, since Qt draws the corners of one-pixel strokes unevenly.
        QPainterPath ring = layer.shape();
        // The path's default odd-even rule leaves the inner outline as a hole.
        ring.addPath(layer.shape(layer.lineWidth));
        painter.fillPath(ring, brush);
    }
}

struct Patch {
    int corner = 0;
    QString key;
};

// The radius is cut to half the shorter side, so 12 in a layer 16 tall counts as 8. Whatever
// changes the look of the picture has to be in the key, or layers would share the wrong one.
Patch patchOf(const Layer &layer, const QColor &color, double ratio)
{
    const bool isFill = layer.kind == Layer::Kind::Fill;
    const double radius = std::min({layer.radius, layer.bounds.width() / 2.0, layer.bounds.height() / 2.0});
    return {static_cast<int>(std::ceil(std::max(radius, layer.lineWidth))),
        pictureKey(u"layer", {radius, isFill ? 0 : layer.lineWidth, double(color.rgba()), ratio})};
}

/// The shape of `layer` at `size`, on a device of `ratio`; what it needs of the layer is copied, so that it can be
/// drawn on another thread.
std::function<QImage(QSize)> patchPainter(const Layer &layer, const QColor &color, double ratio)
{
    const Layer shape{.kind = layer.kind, .radius = layer.radius, .lineWidth = layer.lineWidth};
    return [shape, color, ratio](QSize size) {
        QImage picture(size * ratio, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        // A new QImage holds uninitialised pixels.
        picture.fill(Qt::transparent);
        Layer small = shape;
        small.bounds = {QPoint(), size};
        QPainter inner(&picture);
        inner.setRenderHint(QPainter::Antialiasing);
        paintShape(inner, small, color);
        return picture;
    };
}

/// How a layer of one colour is painted.
enum class Road { nothing, rectangle, path, patch };

Road roadOf(const Layer &layer, const QColor &solid, double ratio)
{
    // A border without width has to leave here, before its dashes could be divided by that width.
    if (solid.alpha() == 0 || (layer.kind == Layer::Kind::Border && layer.lineWidth <= 0))
        return Road::nothing;
    if (layer.kind == Layer::Kind::Fill && layer.radius <= 0)
        return Road::rectangle;
    // Patches would show seams between device pixels, and the colours of a fade are not worth keeping.
    if (layer.dash > 0 || layer.progress < 1 || ratio != std::floor(ratio))
        return Road::path;
    return Road::patch;
}

void paintPatched(QPainter &painter, const Layer &layer, const QColor &color, double ratio)
{
    const bool isFill = layer.kind == Layer::Kind::Fill;
    const Patch patch = patchOf(layer, color, ratio);
    const auto draw = patchPainter(layer, color, ratio);
    // The painter yields a QImage because it may run on a drawing thread, while a QPixmap belongs
    // to the GUI thread.
    const QRect centre = drawNinePatch(
        painter, layer.bounds, patch.corner, patch.key, [&](QSize size) { return QPixmap::fromImage(draw(size)); });
    if (isFill)
        painter.fillRect(centre, color);
}

} // namespace

Extent Layer::widths(Extent inner) const
{
    switch (kind) {
    case Kind::Padding:
        return inner + Extent::fixed(margins.left() + margins.right());
    case Kind::Frame:
        return limited(inner, frame.minWidth, frame.idealWidth, frame.maxWidth);
    case Kind::WidthCap:
        // Unlike a frame's maximum, a cap never widens: content of at most 60 stays at 60 under a
        // cap of 100.
        return {std::min(inner.min, frame.maxWidth), std::min(inner.ideal, frame.maxWidth),
            std::min(inner.max, frame.maxWidth)};
    case Kind::IdealWidth:
        return Extent::fixed(inner.ideal);
    case Kind::Reveal:
        return slidesSideways(*this) ? revealed(inner, progress) : inner;
    default:
        return inner;
    }
}

Extent Layer::heights(Extent inner) const
{
    switch (kind) {
    case Kind::Padding:
        return inner + Extent::fixed(margins.top() + margins.bottom());
    case Kind::Frame:
        return limited(inner, frame.minHeight, frame.idealHeight, frame.maxHeight);
    case Kind::IdealHeight:
        return Extent::fixed(inner.ideal);
    case Kind::Reveal:
        return slidesSideways(*this) ? inner : revealed(inner, progress);
    default:
        return inner;
    }
}

int Layer::innerWidth(int width, Extent innerWidths) const
{
    if (kind == Kind::Padding)
        return std::max(0, width - margins.left() - margins.right());
    if (kind == Kind::Frame)
        return innerWidths.within(width);
    // Content keeps its ideal width throughout a sideways reveal, rather than being laid out anew
    // at each step.
    if (kind == Kind::Reveal && progress < 1 && slidesSideways(*this))
        return innerWidths.ideal;
    return width;
}

QRect Layer::innerBounds(int innerWidth, Extent innerHeights) const
{
    if (kind == Kind::Padding) {
        const QRect inner = bounds.marginsRemoved(margins);
        return {inner.topLeft(), QSize(innerWidth, std::max(0, inner.height()))};
    }
    if (kind == Kind::Frame)
        return aligned({innerWidth, innerHeights.within(bounds.height())}, bounds, frame.align);
    if (kind == Kind::Reveal && progress < 1) {
        // The content keeps its size and hangs out over the edge that it slides towards.
        const auto opposite =
            static_cast<Align>(static_cast<int>(Align::BottomTrailing) - static_cast<int>(frame.align));
        // Content 80 tall, revealed to 20 towards Top, is aligned to Bottom, so it starts 60 above
        // the bounds. Subtracting enumerators gives the opposite only while the order of `Align`
        // is symmetrical.
        return aligned({innerWidth, slidesSideways(*this) ? bounds.height() : innerHeights.ideal}, bounds, opposite);
    }
    return bounds;
}

QPainterPath Layer::shape(double inset) const
{
    const QRectF outline = QRectF(bounds).adjusted(inset, inset, -inset, -inset);
    // The corner shrinks with the inset, which keeps a ring evenly thick: a radius of 8 inset by 2
    // becomes 6, and square once the inset reaches the radius.
    const double corner = std::max(0.0, std::min({radius - inset, outline.width() / 2, outline.height() / 2}));
    QPainterPath path;
    path.addRoundedRect(outline, corner, corner);
    return path;
}

QColor Layer::blended(const QColor &target) const
{
    if (progress >= 1)
        return target;
    // Weighted by opacity, or a fade from "clear" would pass through grey.
    const float before = previousColor.alphaF() * static_cast<float>(1 - progress);
    const float after = target.alphaF() * static_cast<float>(progress);
    // Two fully transparent colours have no weight to divide by.
    if (before + after <= 0)
        return Qt::transparent;
    const auto mix = [&](float a, float b) { return std::min(1.0F, (a * before + b * after) / (before + after)); };
    return QColor::fromRgbF(mix(previousColor.redF(), target.redF()), mix(previousColor.greenF(), target.greenF()),
        mix(previousColor.blueF(), target.blueF()), std::min(1.0F, before + after));
}

// `resolved`, `ratio` and the layer's bounds must match those of the coming paint, or its key may
// differ and the picture go unused.
void Layer::prepare(const QColor &resolved, double ratio) const
{
    if (!isPainted() || !stops.isEmpty())
        return;
    const QColor solid = blended(resolved);
    if (roadOf(*this, solid, ratio) != Road::patch)
        return;
    const Patch patch = patchOf(*this, solid, ratio);
    drawNinePatchAhead(bounds.size(), patch.corner, patch.key, patchPainter(*this, solid, ratio));
}

// Expects a fill or a border, as `paintShape` draws any kind but a fill as a border.
void Layer::paint(QPainter &painter, const QColor &resolved) const
{
    // A gradient resolves the colours of its own stops and ignores both `resolved` and `progress`.
    if (!stops.isEmpty()) {
        QLinearGradient gradient(pointOf(bounds, from), pointOf(bounds, to));
        for (const GradientStop &stop : stops)
            gradient.setColorAt(stop.position, stop.color.resolve());
        paintShape(painter, *this, gradient);
        return;
    }

    const QColor solid = blended(resolved);
    const double ratio = painter.device()->devicePixelRatioF();
    switch (roadOf(*this, solid, ratio)) {
    case Road::nothing:
        break;
    case Road::rectangle:
        painter.fillRect(bounds, solid);
        break;
    case Road::path:
        paintShape(painter, *this, solid);
        break;
    case Road::patch:
        paintPatched(painter, *this, solid, ratio);
        break;
    }
}

} // namespace ui
