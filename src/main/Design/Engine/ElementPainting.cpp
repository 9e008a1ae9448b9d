/*
 * Resolves the colours, opacity and clipping of an element from its chain of parents, and paints
 * its layers and content with them. `paintEvent()` goes from the fills through the content to the
 * outlines; a clipped element leaves the outlines to a cover widget that lies above its children.
 * Hover, press and focus state feed into both `resolve()` and `opacity()`, so a change to one
 * element's state can alter how those within it look.
 */
#include "Design/Engine/Element.h"

#include "Design/DesktopAppearance.h"
#include "Design/Engine/FocusRing.h"

#include <QPainter>

namespace ui {
namespace {

constexpr double disabledOpacity = 0.42;
constexpr double pressedOpacity = 0.72;
constexpr double bareHoverOpacity = 0.78;
/// Larger buttons without a surface are rows and cards, whose own contents answer the pointer.
constexpr int tallestBareButton = 34;
constexpr Color hoverTint{qRgba(128, 124, 112, 20), qRgba(160, 156, 146, 26)};

/// Children are painted after their parent, so a clipped element draws its border from a widget above them.
class OutlineCover final : public QWidget {
public:
    explicit OutlineCover(Element *owner) : QWidget(owner) { setAttribute(Qt::WA_TransparentForMouseEvents); }

private:
    void paintEvent(QPaintEvent *) override
    {
        const DesktopAppearance::Painting appearance(this);
        QPainter painter(this);
        static_cast<Element *>(parentWidget())->paintOutlines(painter);
    }
};

// Compares lightness alone, on Qt's scale of 0 to 255: a difference of 15 still counts as alike,
// 16 does not.
bool looksLikeTheWindow(const QColor &color)
{
    constexpr int tolerance = 16;
    return std::abs(color.lightness() - Theme::background.resolve().lightness()) < tolerance;
}

// True if `area` fits in the clip once its left and right ends, or its top and bottom ends, are
// cut off by the radius. With a radius of 10 in a 100 by 100 clip, an area from x 20 to 80 is
// clear at any height within it. An area that fits neither way may still miss the curves, which
// costs only a needless clip path.
bool staysClearOfCorners(const QRect &area, const Layer &clip)
{
    const int corner = static_cast<int>(std::ceil(clip.radius));
    return clip.bounds.adjusted(corner, 0, -corner, 0).contains(area)
        || clip.bounds.adjusted(0, corner, 0, -corner).contains(area);
}

} // namespace

void Element::setForeground(Color color)
{
    m_foreground = color;
    // Elements not yet measured are passed over here; they get `inkChanged()` at their first
    // measurement.
    notifyTree(&Element::inkChanged);
    update();
}

QColor Element::foreground() const
{
    for (const Element *element = this; element; element = element->m_parent) {
        // The element that set the colour resolves it, so its own hover scope decides, not that of
        // the element asking.
        if (element->m_foreground)
            return element->resolve(*element->m_foreground);
    }
    return Theme::ink.resolve();
}

QColor Element::resolve(Color color) const
{
    if (!color.followsHover() || !isEnabled())
        return color.resolve();
    // The nearest scope alone decides, even if it is not hovered. Focus counts as hovering while
    // it is shown, so keyboard users see the same colours.
    for (const Element *scope = this; scope; scope = scope->m_parent) {
        if (scope->m_isHoverScope)
            return color.resolve(scope->m_hovered || (scope->m_showsFocus && scope->hasFocus()));
    }
    return color.resolve(m_hovered);
}

bool Element::followsHover() const
{
    return (m_foreground && m_foreground->followsHover())
        || std::ranges::any_of(layers(), [](const Layer &layer) { return layer.color.followsHover(); });
}

void Element::setHovered(bool hovered)
{
    if (std::exchange(m_hovered, hovered) != hovered && (m_isHoverScope || followsHover()))
        update();
}

void Element::setPressed(bool pressed)
{
    if (std::exchange(m_pressed, pressed) != pressed)
        update();
}

void Element::setOpacity(double opacity)
{
    // The attribute is touched only when the opacity crosses zero. Going from 1 to 0.5 leaves
    // alone an element that lets the mouse through for another reason.
    if ((m_opacity <= 0) != (opacity <= 0))
        setAttribute(Qt::WA_TransparentForMouseEvents, opacity <= 0);
    m_opacity = opacity;
    rearrange(); // Shadows follow the layout.
    opacityChanged();
}

void Element::opacityChanged()
{
    notifyTree(&Element::inkChanged);
    update();
}

// Opacities that were set multiply up the chain, while button states take the strongest dimming:
// 0.5 within 0.5 gives 0.25, but a disabled button within a pressed one gives 0.42, not 0.42 times
// 0.72.
double Element::opacity(bool withButtonState) const
{
    double given = 1;
    double state = 1;
    for (const Element *element = this; element; element = element->m_parent) {
        given *= element->m_opacity;
        if (const Layer *reveal = element->outermost(Layer::Kind::Reveal))
            given *= reveal->progress;
        if (!withButtonState || !element->m_semantics.click)
            continue;
        if (!element->isEnabled())
            state = std::min(state, disabledOpacity);
        else if (element->m_pressed)
            state = std::min(state, pressedOpacity);
        else if (element->m_hovered && !element->surface() && !element->followsHover()
            && element->height() < tallestBareButton)
            state = std::min(state, bareHoverOpacity);
    }
    // A screen that dims its own disabled controls is not dimmed twice.
    return given < 1 && !isEnabled() ? given : given * state;
}

void Element::setRotation(double degrees)
{
    m_rotation = degrees;
    update();
}

void Element::clip(double radius)
{
    // The layer has to exist before the cover does: `maskCorners()` and `prepare()` take a cover
    // as the sign that there is a clip layer. Further calls add layers but share the one cover.
    addLayer(Layer::Kind::Clip).radius = radius;
    if (!m_outlineCover)
        m_outlineCover = new OutlineCover(this);
}

void Element::setCornerRadius(double radius)
{
    if (!m_layers)
        return;
    for (Layer &layer : *m_layers)
        layer.radius = radius;
    if (m_outlineCover)
        rearrange(); // For the mask.
    update();
}

// Embedded widgets know nothing of the clip. A mask has no soft edge, so it stays just outside the rounded shape.
void Element::maskCorners()
{
    constexpr double softEdge = 0.75;
    const Layer &clip = *outermost(Layer::Kind::Clip);
    // A negative inset grows the shape, so that its antialiased rim is not cut by the mask.
    const QRegion corners = QRegion(clip.bounds) - clip.shape(-softEdge).toFillPolygon().toPolygon();
    // Only the corners are taken out of the whole rectangle, so what the element paints outside
    // the clip's bounds stays visible.
    setMask(QRegion(rect()) - corners);
}

bool Element::confinesShadows() const
{
    return !m_parent || m_outlineCover || outermost(Layer::Kind::Fill);
}

void Element::prepare(QPainter &painter) const
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setOpacity(effectiveOpacity());
    QPoint origin;
    // `origin` is this element's top left corner in the coordinates of `element`, and grows by one
    // position at each step up. Each rounded clip on the way, this element's own included, is
    // moved by its negative into the painter's coordinates and intersected with those before.
    for (const Element *element = this; element; element = element->m_parent) {
        const Layer *clip = element->m_outlineCover ? element->outermost(Layer::Kind::Clip) : nullptr;
        if (clip && !staysClearOfCorners(rect().translated(origin), *clip))
            painter.setClipPath(clip->shape().translated(-origin), Qt::IntersectClip);
        origin += element->pos();
    }
}

void Element::paintFills(QPainter &painter) const
{
    // Layers are stored from the innermost outwards, so going backwards lets inner fills cover
    // outer ones.
    for (auto layer = layers().rbegin(); layer != layers().rend(); ++layer) {
        if (layer->kind == Layer::Kind::Fill)
            layer->paint(painter, resolve(layer->color));
    }
    // Every button answers the pointer, also one whose colours do not.
    if (m_semantics.click && m_hovered && isEnabled() && surface() && !followsHover())
        painter.fillPath(surface()->shape(), hoverTint.resolve());
}

// Runs on a painter of the cover's own or at the end of `paintEvent()`, so it sets the hint and
// the opacity itself rather than rely on `prepare()`.
void Element::paintOutlines(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(effectiveOpacity());
    for (const Layer &layer : layers()) {
        if (layer.kind == Layer::Kind::Border)
            layer.paint(painter, resolve(layer.color));
    }
    paintInnerFocusRing(painter, *this);
}

void Element::paintEvent(QPaintEvent *)
{
    // Focus is reason enough to paint, since even an element with no surface or content may need
    // its ring.
    if (!drawsContent() && !surface() && !hasFocus())
        return;
    const DesktopAppearance::Painting appearance(this);
    QPainter painter(this);
    prepare(painter);
    paintFills(painter);
    if (drawsContent()) {
        painter.save();
        const QColor ink = foreground();
        painter.setPen(ink);
        // Layers are dimmed one by one, which would wash out light text on a dimmed dark button.
        if (looksLikeTheWindow(ink))
            painter.setOpacity(opacity(false));
        // Turns the content about its own centre; fills and outlines stay upright, as the painter
        // is restored before the outlines.
        if (m_rotation != 0) {
            const QPointF centre = QRectF(m_contentRect).center();
            painter.translate(centre);
            painter.rotate(m_rotation);
            painter.translate(-centre);
        }
        paintContent(painter, m_contentRect);
        painter.restore();
    }
    // With a cover, the outlines are painted there instead; painting them here too would draw
    // translucent borders twice.
    if (!m_outlineCover)
        paintOutlines(painter);
}

} // namespace ui
