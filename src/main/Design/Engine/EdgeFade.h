#pragma once

#include "Design/Engine/Element.h"

#include <optional>

namespace ui {

/// Paints `ground` along an edge of `area`, fading out over `depth`.
void paintFade(QPainter &painter, const QRectF &area, Qt::Edge edge, double depth, const QColor &ground);

/// Lies over one end of a scroll area and lets the content fade into the ground there while more of it is hidden. It
/// spares text a hard cut under a header, and tells that there is more while the scroll bar is out of sight.
class EdgeFade final : public Element {
public:
    static constexpr int depth = 16;

    EdgeFade(Element *area, Qt::Edge edge);

    /// `hidden` is the length of the content that lies beyond this end of `viewport`.
    void cover(QRect viewport, int hidden);
    /// Whether it paints nothing, its ground being no opaque colour: what it covers then shows as it is.
    bool isBlank() const { return !groundColor(); }

private:
    /// The colour that the content fades into here, if the ground behind it is one opaque colour.
    std::optional<QColor> groundColor() const;
    bool drawsContent() const override { return true; }
    void paintContent(QPainter &painter, const QRect &bounds) override;

    Qt::Edge m_edge;
};

} // namespace ui
