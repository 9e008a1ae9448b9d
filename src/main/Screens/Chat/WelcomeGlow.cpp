#include "Screens/Chat/WelcomeGlow.h"

#include "Design/DesktopAppearance.h"
#include "Design/Icons/CachedPicture.h"
#include "Design/Kit.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace ui;

namespace {

constexpr double innerRadius = 12, outerRadius = 340;
constexpr double lightOpacity = 0.045, darkOpacity = 0.08, halfwayOpacity = 0.01;

double opacityAt(double radius, double atCentre)
{
    const double way = std::clamp((radius - innerRadius) / (outerRadius - innerRadius), 0.0, 1.0);
    return way < 0.5 ? std::lerp(atCentre, halfwayOpacity, 2 * way) : std::lerp(halfwayOpacity, 0.0, 2 * way - 1);
}

/// From 0 to 1, and spread evenly over any few neighbouring pixels (the R2 sequence).
double ditherAt(int x, int y)
{
    const double sum = 0.7548776662 * x + 0.5698402910 * y;
    return sum - std::floor(sum);
}

/// The glow spans only a dozen of a screen's 256 levels, which a plain gradient shows as rings.
QImage ditheredGlow(QSize pixels, const QColor &color)
{
    QImage glow(pixels, QImage::Format_ARGB32);
    const double pointsPerPixel = outerRadius / pixels.height();
    const double atCentre = color.alphaF();
    const QRgb clear = color.rgb() & RGB_MASK;
    for (int y = 0; y < pixels.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(glow.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const double across = x - pixels.width() / 2.0;
            const double opacity = opacityAt(std::sqrt(across * across + y * y) * pointsPerPixel, atCentre);
            line[x] = clear | qRgba(0, 0, 0, int(255 * opacity + ditherAt(x, y)));
        }
    }
    return glow;
}

void paintGlow(QPainter &painter, const QRectF &bounds)
{
    const QColor color = Theme::accent.opacity(DesktopAppearance::isDark() ? darkOpacity : lightOpacity).resolve();
    const QRectF area(bounds.center().x() - outerRadius, bounds.top(), 2 * outerRadius, outerRadius);
    paintCachedPicture(painter, area, area.size(), u"welcome glow "_s + color.name(QColor::HexArgb),
        [color](QPainter &picture, const QRectF &pixels) {
            picture.drawImage(0, 0, ditheredGlow(pixels.size().toSize(), color));
        });
}

} // namespace

View welcomeGlow()
{
    return canvas(paintGlow);
}
