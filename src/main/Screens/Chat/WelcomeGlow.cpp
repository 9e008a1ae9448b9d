#include "Screens/Chat/WelcomeGlow.h"

#include "Core/MainThread.h"
#include "Design/DesktopAppearance.h"
#include "Design/Icons/CachedPicture.h"
#include "Design/Kit.h"

#include <QGuiApplication>
#include <QPainter>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <future>

using namespace ui;

namespace {

constexpr double innerRadius = 12, outerRadius = 340;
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

/// The glow spans only a dozen of a screen's 256 levels, which a plain gradient shows as rings.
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
    return glow;
}

QColor glowColor()
{
    return Theme::accent.opacity(DesktopAppearance::isDark() ? darkOpacity : lightOpacity).resolve();
}

QString pictureKey(const QColor &color)
{
    return u"welcome glow "_s + color.name(QColor::HexArgb);
}

/// A glow that is being worked out on another thread. Used on the main thread only.
struct GlowAhead {
    int number;
    QSize pixels;
    QColor color;
    std::shared_future<QImage> image;
};
std::optional<GlowAhead> glowAhead;

/// Caches the glow when it is done, if no frame has taken it yet: a window that shows none holds no picture.
void keepGlowAhead(int number)
{
    if (!glowAhead || glowAhead->number != number)
        return;
    const GlowAhead ahead = *std::exchange(glowAhead, std::nullopt);
    addCachedPicture(pictureKey(ahead.color), ahead.pixels,
        [&](QPainter &picture, const QRectF &) { picture.drawImage(0, 0, ahead.image.get()); });
}

/// The workspace's first frame shows the glow, so it is worked out while the rest of the window is built.
void startGlowAhead()
{
    static int started = 0;
    const QColor color = glowColor();
    const QSize pixels = (QSizeF(2 * outerRadius, outerRadius) * qApp->devicePixelRatio()).toSize();
    if (glowAhead || hasCachedPicture(pictureKey(color), pixels))
        return;
    auto promise = std::make_shared<std::promise<QImage>>();
    glowAhead = GlowAhead{++started, pixels, color, promise->get_future().share()};
    QThreadPool::globalInstance()->start([promise, number = started, pixels, color] {
        promise->set_value(ditheredGlow(pixels, color));
        postToMain([number] { keepGlowAhead(number); });
    });
}

QImage glowImage(QSize pixels, const QColor &color)
{
    const std::optional<GlowAhead> ahead = std::exchange(glowAhead, std::nullopt);
    return ahead && ahead->pixels == pixels && ahead->color == color ? ahead->image.get() : ditheredGlow(pixels, color);
}

void paintGlow(QPainter &painter, const QRectF &bounds)
{
    const QColor color = glowColor();
    const QRectF area(bounds.center().x() - outerRadius, bounds.top(), 2 * outerRadius, outerRadius);
    paintCachedPicture(painter, area, area.size(), pictureKey(color), [color](QPainter &picture, const QRectF &pixels) {
        picture.drawImage(0, 0, glowImage(pixels.size().toSize(), color));
    });
}

} // namespace

View welcomeGlow()
{
    startGlowAhead();
    return canvas(paintGlow);
}
