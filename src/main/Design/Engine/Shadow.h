#pragma once

#include "Design/Engine/Element.h"

#include <QPointer>

namespace ui {

/// The shadow of an element's layer. A widget cannot paint outside itself, so the shadow is painted by a widget of
/// its own, slipped under the caster in the nearest ancestor that has room for it.
class Shadow {
public:
    Shadow(Element &caster, const Layer *shape, int offsetY);
    ~Shadow();
    Q_DISABLE_COPY_MOVE(Shadow)

    void setColor(Color color);
    void setBlur(double blur);

    /// Moves the shadows within `root` to where the layout has put their casters.
    static void followCasters(const Element &root);

private:
    class Canvas;

    /// Whether the canvas is stacked under `above`, with nothing between them but other shadows.
    static bool liesUnder(const QWidget &canvas, const QWidget &above);
    void follow();
    void paint(QPainter &painter) const;
    /// Starts drawing the picture that the first paint at the canvas's size will ask for.
    void prepare() const;
    /// Whether the caster's fill is painted whole, with no element around it clipping it.
    bool fillsWhole() const;
    Layer outline() const;
    int spread() const;
    /// How far the blurred corners reach into the canvas from its edges, at most.
    int cornerLength() const;

    Element &m_caster;
    const Element *m_root;
    const Layer *m_shape;
    int m_offsetY;
    Color m_color;
    double m_blur = 0;
    double m_opacity = 1;
    QPointer<QWidget> m_canvas;
};

} // namespace ui
