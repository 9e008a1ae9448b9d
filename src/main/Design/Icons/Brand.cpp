/*
 * Draws the product's mark from vector shapes in a fixed design space, mapped into the box by one
 * transform, and builds the rest in layers. The badge paints a rounded surface and then the mark
 * on it; the mark paints its glow and then the bare bubble and smile over that. The application
 * icon renders the badge at several pixel sizes.
 */
#include "Design/Icons/Brand.h"

#include "Design/Icons/CachedPicture.h"
#include "Design/Theme.h"

#include <QPainter>

namespace {

constexpr QSizeF designSize(564, 540);
constexpr qreal smileWidth = 46;

constexpr qreal glowOpacity = 0.28;
constexpr qreal glowRadius = 0.18;
constexpr qreal glowDrop = 0.06;

constexpr qreal badgeMarkScale = 0.64;
constexpr qreal badgeCornerScale = 0.26;
constexpr qreal badgeOutlineOpacity = 0.18;

// Launchers expect a little air around an icon.
constexpr qreal applicationIconMargin = 0.04;

// The calls apply to a point from last to first: the design's centre moves to the origin, is
// scaled, then lands on the box's centre. In a box of 564 by 564 the scale is 1 and the design's
// top edge comes to y = 12.
QTransform fromDesign(const QRectF &box)
{
    const qreal scale = fittedSize(box, brandMarkAspect).width() / designSize.width();
    return QTransform::fromTranslate(box.center().x(), box.center().y())
        .scale(scale, scale)
        .translate(-designSize.width() / 2, -designSize.height() / 2);
}

// The bubble is nearly round, so a radial fade passes for its blurred shadow.
void paintGlow(QPainter &painter, const QRectF &bubble)
{
    const qreal size = bubble.width();
    const QPointF centre = bubble.center() + QPointF(0, size * glowDrop);
    // For bounds 100 wide the glow reaches 68 from a centre 6 lower, so 18 past either side. Pen
    // and brush are left changed here; paintBrandMark() restores them.
    const qreal reach = size * (0.5 + glowRadius);
    QRadialGradient glow(centre, reach);
    glow.setStops({{0.45, Theme::brandAzure.opacity(glowOpacity).resolve()},
        {0.7, Theme::brandAzure.opacity(glowOpacity / 2).resolve()},
        {0.87, Theme::brandAzure.opacity(glowOpacity / 8).resolve()}, {1, Theme::brandAzure.opacity(0).resolve()}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, reach, reach);
}

} // namespace

QPainterPath bubbleShape(const QRectF &box)
{
    QPainterPath path({0, 262});
    path.cubicTo(0, 117, 121, 0, 270, 0);
    path.cubicTo(419, 0, 540, 117, 540, 262);
    path.cubicTo(540, 315, 524, 364, 496, 405);
    // The tail's tip is the far corner of the design, so the path's bounds are the whole 564 by
    // 540. paintBareBrandMark() relies on this to scale the smile's stroke.
    path.lineTo(564, 540);
    path.lineTo(412, 485);
    path.cubicTo(371, 510, 322, 524, 270, 524);
    path.cubicTo(121, 524, 0, 407, 0, 262);
    path.closeSubpath();
    return fromDesign(box).map(path);
}

QPainterPath smileShape(const QRectF &box)
{
    QPainterPath path({146, 280});
    path.quadTo(270, 410, 394, 280);
    return fromDesign(box).map(path);
}

void paintBareBrandMark(QPainter &painter, const QRectF &box)
{
    const QPainterPath bubble = bubbleShape(box);
    const QRectF bounds = bubble.boundingRect();
    QLinearGradient fill(bounds.topLeft(), bounds.bottomRight());
    fill.setStops(
        {{0, Theme::brandSky.resolve()}, {0.5, Theme::brandAzure.resolve()}, {1, Theme::brandDeep.resolve()}});

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(bubble, fill);
    painter.strokePath(smileShape(box),
        QPen(Qt::white, smileWidth * bounds.width() / designSize.width(), Qt::SolidLine, Qt::RoundCap));
    painter.restore();
}

void paintBrandMark(QPainter &painter, const QRectF &box)
{
    painter.save();
    paintGlow(painter, bubbleShape(box).boundingRect());
    painter.restore();
    paintBareBrandMark(painter, box);
}

void paintBrandBadge(QPainter &painter, const QRectF &box)
{
    const qreal radius = box.width() * badgeCornerScale;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::brandBadgeSurface.resolve());
    painter.drawRoundedRect(box, radius, radius);
    painter.setPen(Theme::brandAzure.opacity(badgeOutlineOpacity).resolve());
    painter.setBrush(Qt::NoBrush);
    // Inset by half the pen's width of 1, so the outline lies within the badge's edge instead of
    // straddling it; the radius shrinks alike to keep the corners concentric.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    painter.restore();

    QRectF mark({}, box.size() * badgeMarkScale);
    mark.moveCenter(box.center());
    paintBrandMark(painter, mark);
}

QIcon applicationIcon()
{
    return renderedIcon({16, 24, 32, 48, 64, 128}, [](QPainter &painter, const QRectF &bounds) {
        // Whole pixels keep the badge's straight edges sharp: the margin is 0 at 16 and 24, 1 at
        // 32 and 48, 2 at 64, and 5 at 128.
        const qreal margin = std::floor(bounds.width() * applicationIconMargin);
        paintBrandBadge(painter, bounds.adjusted(margin, margin, -margin, -margin));
    });
}
