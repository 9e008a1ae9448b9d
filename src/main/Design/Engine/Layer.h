#pragma once

#include "Design/Engine/Extent.h"
#include "Design/Kit/View.h"

#include <QPainterPath>

namespace ui {

/// What one modifier wraps around an element's content. Modifiers cost a layer each, not a widget.
struct Layer {
    enum class Kind { Padding, Frame, WidthCap, IdealWidth, IdealHeight, Reveal, Fill, Border, Clip };

    Kind kind = Kind::Padding;
    /// Where the last layout put it, in the element's coordinates.
    QRect bounds{};

    QMargins margins{};
    /// For a reveal, `align` is the edge it slides towards.
    Frame frame{};
    /// How far a reveal, or a fill's change from `previousColor`, has come.
    double progress = 1;

    Color color{};
    QColor previousColor{};
    QList<GradientStop> stops{};
    Align from = Align::Top;
    Align to = Align::Bottom;
    double radius = 0;
    double lineWidth = 1;
    double dash = 0;
    double gap = 0;

    Extent widths(Extent inner) const;
    Extent heights(Extent inner) const;
    int innerWidth(int width, Extent innerWidths) const;
    QRect innerBounds(int innerWidth, Extent innerHeights) const;

    bool isPainted() const { return kind == Kind::Fill || kind == Kind::Border; }
    /// The rounded outline, drawn `inset` within the bounds.
    QPainterPath shape(double inset = 0) const;
    QColor blended(const QColor &target) const;
    void paint(QPainter &painter, const QColor &resolved) const;
    /// Starts drawing on a drawing thread what the first paint in `resolved` at `ratio` will draw of a shape.
    void prepare(const QColor &resolved, double ratio) const;
};

} // namespace ui
