/*
 * Draws a strip over one edge of a scrolled area that runs from the opaque ground colour at the
 * edge to nothing further in. Whoever lays out the area calls `cover()`, which sizes and shows the
 * strip or hides it. Painting then climbs the parents to the nearest fill, which supplies both the
 * colour and the rounded shape to stay within.
 */
#include "Design/Engine/EdgeFade.h"

#include <QPainter>

namespace ui {
namespace {

bool isSide(Qt::Edge edge)
{
    return edge == Qt::LeftEdge || edge == Qt::RightEdge;
}

QRectF stripOf(const QRectF &area, Qt::Edge edge, double depth)
{
    const QSizeF size = isSide(edge) ? QSizeF(depth, area.height()) : QSizeF(area.width(), depth);
    const bool isAtStart = edge == Qt::LeftEdge || edge == Qt::TopEdge;
    // The far edges count back from the corner: a 200 by 100 area at the origin with a bottom
    // depth of 16 gives a strip starting at (0, 84).
    return {isAtStart ? area.topLeft() : area.bottomRight() - QPointF(size.width(), size.height()), size};
}

/// The innermost fill behind an element, and the element that has it.
std::pair<const Element *, const Layer *> groundOf(const Element *element)
{
    for (; element; element = element->parentElement()) {
        const auto fill = std::ranges::find(element->layers(), Layer::Kind::Fill, &Layer::kind);
        if (fill != element->layers().end())
            return {element, &*fill};
    }
    return {};
}

} // namespace

void paintFade(QPainter &painter, const QRectF &area, Qt::Edge edge, double depth, const QColor &ground)
{
    const QRectF strip = stripOf(area, edge, depth);
    QLinearGradient gradient(strip.topLeft(), isSide(edge) ? strip.topRight() : strip.bottomLeft());
    // The gradient runs left to right or top to bottom, so the outer edge is position 0 for left
    // and top, but 1 for right and bottom.
    const double solidEnd = edge == Qt::LeftEdge || edge == Qt::TopEdge ? 0 : 1;
    gradient.setColorAt(solidEnd, ground);
    gradient.setColorAt(1 - solidEnd, QColor(ground.red(), ground.green(), ground.blue(), 0));
    painter.fillRect(strip, gradient);
}

EdgeFade::EdgeFade(Element *area, Qt::Edge edge) : Element(area), m_edge(edge)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void EdgeFade::cover(QRect viewport, int hidden)
{
    // The strip is never deeper than what is hidden: 5 hidden pixels give a depth of 5, and 40
    // give the full 16.
    if (hidden > 0)
        place(stripOf(viewport, m_edge, std::min(hidden, depth)).toRect());
    else
        hide();
}

std::optional<QColor> EdgeFade::groundColor() const
{
    const auto [owner, fill] = groundOf(parentElement());
    // Without any fill the colour has alpha 0, so it takes the same way out as a translucent one.
    const QColor ground = owner ? owner->resolve(fill->color) : QColor(Qt::transparent);
    // What shows through a translucent ground or a gradient is not known.
    return ground.alphaF() < 1 ? std::nullopt : std::optional(ground);
}

void EdgeFade::paintContent(QPainter &painter, const QRect &bounds)
{
    const std::optional<QColor> color = groundColor();
    if (!color)
        return;
    const QColor ground = *color;
    // `owner` and `fill` cannot be null here, since `groundColor()` found a colour by the same
    // search.
    const auto [owner, fill] = groundOf(parentElement());
    // The shape is in the owner's coordinates, so it is shifted back by this strip's position
    // there.
    if (fill->radius > 0)
        painter.setClipPath(fill->shape(1).translated(-mapTo(owner, QPoint())), Qt::IntersectClip);
    paintFade(painter, bounds, m_edge, isSide(m_edge) ? bounds.width() : bounds.height(), ground);
}

} // namespace ui
