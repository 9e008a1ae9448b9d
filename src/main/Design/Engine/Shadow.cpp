#include "Design/Engine/Shadow.h"

#include "Design/Engine/NinePatch.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <numbers>
#include <unordered_set>

namespace ui {
namespace {

constexpr double deviationPerBlur = 0.7;
constexpr double visibleDeviations = 2.5;

std::unordered_set<Shadow *> &allShadows()
{
    static auto *shadows = new std::unordered_set<Shadow *>;
    return *shadows;
}

/// A rounded rectangle `spread` within `size`, whose edge falls off like a Gaussian blur. The shape is the same in each
/// quarter, mirrored, so each cover is worked out once and set in all four.
/// Any thread.
QImage blurredShape(QSize size, double radius, int spread, double deviation, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    const int width = size.width();
    const int height = size.height();
    const QPointF centre(width / 2.0, height / 2.0);
    const double spreadOfBlur = deviation * std::numbers::sqrt2;
    const int red = color.red();
    const int green = color.green();
    const int blue = color.blue();
    const int alpha = color.alpha();
    for (int y = 0; y < (height + 1) / 2; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        auto *mirrored = reinterpret_cast<QRgb *>(image.scanLine(height - 1 - y));
        const double dy = std::abs(y + 0.5 - centre.y()) - (centre.y() - spread - radius);
        for (int x = 0; x < (width + 1) / 2; ++x) {
            const double dx = std::abs(x + 0.5 - centre.x()) - (centre.x() - spread - radius);
            const double outside =
                std::hypot(std::max(dx, 0.0), std::max(dy, 0.0)) + std::min(std::max(dx, dy), 0.0) - radius;
            const double cover = std::erfc(outside / spreadOfBlur) / 2;
            const QRgb pixel = qRgba(red, green, blue, qRound(alpha * cover));
            line[x] = line[width - 1 - x] = mirrored[x] = mirrored[width - 1 - x] = pixel;
        }
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

/// The picture of a shadow of `shape`, spread over `reach`, as drawNinePatch() takes it.
struct ShadowPatch {
    double radius = 0;
    int corner = 0;
    QString key;
    std::function<QImage(QSize)> draw;
};

ShadowPatch shadowPatch(const Layer &shape, int reach, double blur, const QColor &color)
{
    const double radius = std::min({shape.radius, shape.bounds.width() / 2.0, shape.bounds.height() / 2.0});
    const double deviation = blur * deviationPerBlur;
    return {radius, reach + std::max(reach, static_cast<int>(std::ceil(radius))),
        pictureKey(u"shadow", {radius, blur, double(color.rgba())}),
        [=](QSize size) { return blurredShape(size, radius, reach, deviation, color); }};
}

} // namespace

class Shadow::Canvas final : public QWidget {
public:
    Canvas(const Shadow &shadow, QWidget *parent) : QWidget(parent), m_shadow(shadow)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

private:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_shadow.paint(painter);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        const QSize before = event->oldSize();
        const int end = m_shadow.cornerLength() + std::abs(m_shadow.m_offsetY) + 2;
        const int shorter = std::min(before.height(), height());
        if (before.width() != width() || shorter <= 2 * end)
            update();
        else
            update(0, shorter - end, width(), std::max(before.height(), height()) - shorter + end);
    }

    const Shadow &m_shadow;
};

bool Shadow::liesUnder(const QWidget &canvas, const QWidget &above)
{
    const QObjectList &siblings = canvas.parentWidget()->children();
    for (qsizetype next = siblings.indexOf(&canvas) + 1; next < siblings.size(); ++next) {
        if (siblings[next] == &above)
            return true;
        if (siblings[next]->isWidgetType() && !dynamic_cast<const Canvas *>(siblings[next]))
            return false;
    }
    return false;
}

Shadow::Shadow(Element &caster, const Layer *shape, int offsetY)
    : m_caster(caster), m_root(&caster), m_shape(shape), m_offsetY(offsetY)
{
    while (m_root->parentElement())
        m_root = m_root->parentElement();
    allShadows().insert(this);
}

Shadow::~Shadow()
{
    allShadows().erase(this);
    delete m_canvas.data();
}

void Shadow::setColor(Color color)
{
    m_color = color;
    m_caster.rearrange();
    if (m_canvas)
        m_canvas->update();
}

void Shadow::setBlur(double blur)
{
    m_blur = blur;
    m_caster.rearrange();
}

void Shadow::followCasters(const Element &root)
{
    for (Shadow *shadow : allShadows()) {
        if (shadow->m_root == &root)
            shadow->follow();
    }
}

int Shadow::spread() const
{
    return static_cast<int>(std::ceil(m_blur * deviationPerBlur * visibleDeviations));
}

int Shadow::cornerLength() const
{
    const int reach = spread();
    return reach + std::max(reach, static_cast<int>(std::ceil(outline().radius)));
}

Layer Shadow::outline() const
{
    return m_shape ? *m_shape : Layer{.bounds = m_caster.rect(), .color = Theme::surface};
}

void Shadow::follow()
{
    if (m_blur <= 0 || m_color == Theme::clear || !m_caster.isVisibleTo(m_root)) {
        delete m_canvas.data();
        return;
    }

    const int reach = spread();
    QRect area =
        outline().bounds.adjusted(-reach, -reach, reach, reach).translated(m_caster.pos() + QPoint(0, m_offsetY));
    Element *branch = &m_caster;
    Element *ground = branch->parentElement();
    while (!ground->confinesShadows() && !ground->rect().contains(area)) {
        area.translate(ground->pos());
        branch = std::exchange(ground, ground->parentElement());
    }

    if (m_canvas && m_canvas->parentWidget() != ground)
        delete m_canvas.data();
    const QSize before = m_canvas ? m_canvas->size() : QSize();
    if (!m_canvas)
        m_canvas = new Canvas(*this, ground);
    if (const double opacity = m_caster.effectiveOpacity(); std::exchange(m_opacity, opacity) != opacity)
        m_canvas->update();
    // A caster that grows or shrinks only in height changes only the lower end of its shadow (Canvas::resizeEvent).
    resizeKeepingContents(*m_canvas, area, true);
    if (m_canvas->size() != before)
        prepare();
    // Qt repaints a widget that is stacked anew, also where it was, so a shadow already under its caster's branch
    // stays. The shadows of casters in one branch lie side by side under it, and putting each right under it in turn
    // would swap them at every layout.
    if (!liesUnder(*m_canvas, *branch))
        m_canvas->stackUnder(branch);
    if (m_canvas->isHidden())
        m_canvas->show();
}

bool Shadow::fillsWhole() const
{
    for (const Element *element = &m_caster; element; element = element->parentElement()) {
        if (element->outermost(Layer::Kind::Clip))
            return false;
    }
    return true;
}

void Shadow::prepare() const
{
    const ShadowPatch patch = shadowPatch(outline(), spread(), m_blur, m_caster.resolve(m_color));
    drawNinePatchAhead(m_canvas->size(), patch.corner, patch.key, patch.draw);
}

void Shadow::paint(QPainter &painter) const
{
    const int reach = spread();
    Layer shape = outline();
    shape.bounds.moveTopLeft({reach, reach - m_offsetY});
    const ShadowPatch patch = shadowPatch(shape, reach, m_blur, m_caster.resolve(m_color));

    const double fillOpacity = shape.stops.isEmpty() ? m_caster.resolve(shape.color).alphaF() : 1;
    const double opacity = m_caster.effectiveOpacity() * fillOpacity;
    painter.setOpacity(opacity);
    if (opacity < 1) {
        // It would show through its caster.
        QPainterPath around = shape.shape();
        around.addRect(m_canvas->rect());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(around);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }

    // Within its rounded corners the caster hides the shadow: the clip above keeps it out, or the caster's fill covers
    // it opaquely. A fill that is still fading in, or that an element around it clips, may let it show through.
    const bool hides = opacity < 1
        || (m_shape && fillsWhole() && shape.stops.isEmpty()
            && shape.blended(m_caster.resolve(shape.color)).alpha() == 255);
    const int rounding = static_cast<int>(std::ceil(patch.radius));
    const std::array<QRect, 2> covered{{
        shape.bounds.adjusted(rounding, 0, -rounding, 0),
        shape.bounds.adjusted(0, rounding, 0, -rounding),
    }};
    drawNinePatch(
        painter, m_canvas->rect(), patch.corner, patch.key,
        [&](QSize size) { return QPixmap::fromImage(patch.draw(size)); },
        hides ? std::span<const QRect>(covered) : std::span<const QRect>());
}

} // namespace ui
