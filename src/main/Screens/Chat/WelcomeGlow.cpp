#include "Screens/Chat/WelcomeGlow.h"

#include "Design/DesktopAppearance.h"
#include "Design/Engine/Element.h"
#include "Design/Icons/CachedPicture.h"
#include "Design/Kit.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace ui;

namespace {

constexpr double innerRadius = Theme::Size::welcomeGlowCentre, outerRadius = Theme::Size::welcomeGlow;
constexpr double lightOpacity = 0.045, darkOpacity = 0.08, halfwayOpacity = 0.01;

double opacityAt(double radius, double atCentre)
{
    const double way = std::clamp((radius - innerRadius) / (outerRadius - innerRadius), 0.0, 1.0);
    return way < 0.5 ? atCentre + (halfwayOpacity - atCentre) * 2 * way : halfwayOpacity * 2 * (1 - way);
}

/// From 0 to 1, and spread evenly over any few neighbouring pixels (the R2 sequence).
double ditherAt(int x, int y)
{
    const double sum = 0.7548776662 * x + 0.5698402910 * y;
    return sum - int(sum);
}

/// The glow spans only a dozen of a screen's 256 levels, which a plain gradient shows as rings. Premultiplied, as a
/// picture to paint is kept.
QImage ditheredGlow(QSize pixels, const QColor &color)
{
    QImage glow(pixels, QImage::Format_ARGB32);
    const double pointsPerPixel = outerRadius / pixels.height();
    const double atCentre = color.alphaF();
    const QRgb clear = color.rgb() & RGB_MASK;
    for (int y = 0; y < pixels.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(glow.scanLine(y));
        for (int left = 0, right = pixels.width() - 1; left <= right; ++left, --right) {
            const double across = (right - left) / 2.0;
            const double opacity = opacityAt(std::sqrt(across * across + y * y) * pointsPerPixel, atCentre);
            line[left] = clear | qRgba(0, 0, 0, int(255 * opacity + ditherAt(left, y)));
            line[right] = clear | qRgba(0, 0, 0, int(255 * opacity + ditherAt(right, y)));
        }
    }
    return std::move(glow).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QColor glowColor()
{
    return Theme::accent.opacity(DesktopAppearance::isDark() ? darkOpacity : lightOpacity).resolve();
}

QString glowKey(const QColor &color, QSize pixels)
{
    return u"welcome glow %1 %2x%3"_s.arg(
        color.name(QColor::HexArgb), QString::number(pixels.width()), QString::number(pixels.height()));
}

constexpr QSizeF glowSize(2 * outerRadius, outerRadius);

void paintGlow(QPainter &painter, const QRectF &bounds)
{
    const QColor color = glowColor();
    const QRectF area(QPointF(bounds.center().x() - outerRadius, bounds.top()), glowSize);
    paintDrawnPicture(
        painter, area, area.size(), u"welcome glow "_s + color.name(QColor::HexArgb),
        [color](QSize pixels) { return glowKey(color, pixels); },
        [color](QSize pixels) { return ditheredGlow(pixels, color); });
}

} // namespace

View welcomeGlow()
{
    // Worked out while the page around it is built and laid out, for its first paint to copy.
    return canvas(paintGlow).with([](Element &element) {
        const QColor color = glowColor();
        const QSize pixels = (glowSize * element.devicePixelRatioF()).toSize();
        drawAhead(glowKey(color, pixels), [=] { return ditheredGlow(pixels, color); });
    });
}
