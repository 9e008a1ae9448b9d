#include "Design/Engine/NinePatch.h"

#include "Core/Literals.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSet>

#include <array>
#include <deque>

namespace ui {
namespace {

/// Shapes up to this many device pixels, a card's but not a page's, are kept whole for each size, so that painting
/// them again is a plain copy rather than eight stretched pieces.
constexpr qint64 largestWholeArea = qint64{640} * 480;

struct Band {
    int start = 0;
    int length = 0;
};

std::array<Band, 3> bands(int start, int length, int pictureLength)
{
    const int end = (pictureLength - 1) / 2;
    const int beginning = pictureLength - 1 - end;
    return {{{start, beginning}, {start + beginning, length - beginning - end}, {start + length - end, end}}};
}

QRectF cell(Band column, Band row, double scale)
{
    return {column.start * scale, row.start * scale, column.length * scale, row.length * scale};
}

/// Whether any of `area` may show: a widget paints only the region that it was asked to, often a child's, and the
/// pieces of its shape that lie elsewhere are left out.
bool mayShow(const QPainter &painter, const QRectF &area)
{
    const QPaintEngine *engine = painter.paintEngine();
    const QRegion clip = engine ? engine->systemClip() : QRegion();
    return clip.isEmpty() || painter.deviceTransform().mapRect(area).intersects(clip.boundingRect());
}

/// Whether a shape of this key was drawn at this size before, lately: a card that grows as text streams into it has a
/// new size at each piece, and keeping it whole at each would make and throw away a picture of the card every time.
bool isDrawnAgain(const QString &key)
{
    constexpr size_t remembered = 256;
    static QSet<QString> seen;
    static std::deque<QString> order;
    if (seen.contains(key))
        return true;
    if (order.size() == remembered) {
        seen.remove(order.front());
        order.pop_front();
    }
    seen.insert(key);
    order.push_back(key);
    return false;
}

QPixmap cached(const QString &key, const std::function<QPixmap()> &render)
{
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = render();
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

// The corners as they are, the edges stretched between them, and no centre.
void drawPieces(QPainter &painter, const QRect &target, const QPixmap &picture, QSize size)
{
    const auto columns = bands(target.x(), target.width(), size.width());
    const auto rows = bands(target.y(), target.height(), size.height());
    const auto sourceColumns = bands(0, size.width(), size.width());
    const auto sourceRows = bands(0, size.height(), size.height());
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < columns.size(); ++x) {
            const QRectF area = cell(columns[x], rows[y], 1);
            if ((x != 1 || y != 1) && !area.isEmpty() && mayShow(painter, area))
                painter.drawPixmap(area, picture, cell(sourceColumns[x], sourceRows[y], picture.devicePixelRatio()));
        }
    }
}

/// Copies `area` of `whole` to `at`, less what lies within the rectangles of `covered` and what the repaint does not
/// reach.
void drawUncovered(
    QPainter &painter, QPoint at, const QPixmap &whole, const QRect &area, double ratio, std::span<const QRect> covered)
{
    if (area.isEmpty() || !mayShow(painter, area.translated(at)))
        return;
    const QRect hidden = covered.empty() ? QRect() : covered.front() & area;
    if (covered.empty() || hidden.isEmpty()) {
        if (!covered.empty()) {
            drawUncovered(painter, at, whole, area, ratio, covered.subspan(1));
            return;
        }
        painter.drawPixmap(at + area.topLeft(), whole, QRect(area.topLeft() * ratio, area.size() * ratio));
        return;
    }
    // What is left of the area around the hidden part: the bands above and below it, and either side of it.
    const std::array<QRect, 4> left{{
        {area.left(), area.top(), area.width(), hidden.top() - area.top()},
        {area.left(), hidden.bottom() + 1, area.width(), area.bottom() - hidden.bottom()},
        {area.left(), hidden.top(), hidden.left() - area.left(), hidden.height()},
        {hidden.right() + 1, hidden.top(), area.right() - hidden.right(), hidden.height()},
    }};
    for (const QRect &piece : left)
        drawUncovered(painter, at, whole, piece, ratio, covered.subspan(1));
}

} // namespace

QRect drawNinePatch(QPainter &painter, const QRect &target, int corner, const QString &key,
    const std::function<QPixmap(QSize)> &render, std::span<const QRect> covered)
{
    if (target.isEmpty())
        return {};
    const QSize size = target.size().boundedTo({2 * corner + 1, 2 * corner + 1});
    const QString sizedKey = key + pictureKey(u" sized", {double(size.width()), double(size.height())});
    const QPixmap picture = cached(sizedKey, [&] { return render(size); });
    const double ratio = picture.devicePixelRatio();
    const QRect centre =
        cell(bands(0, target.width(), size.width())[1], bands(0, target.height(), size.height())[1], 1).toRect();

    const QPainter::RenderHints hints = painter.renderHints();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform, false);
    const QString wholeKey = sizedKey + pictureKey(u" whole", {double(target.width()), double(target.height())});
    QPixmap whole;
    const bool keepsWhole = qint64{target.width()} * target.height() * ratio * ratio <= largestWholeArea
        && (QPixmapCache::find(wholeKey, &whole) || isDrawnAgain(wholeKey));
    if (!keepsWhole) {
        drawPieces(painter, target, picture, size);
    } else {
        whole = cached(wholeKey, [&] {
            QPixmap made(target.size() * ratio);
            made.setDevicePixelRatio(ratio);
            made.fill(Qt::transparent);
            QPainter inner(&made);
            drawPieces(inner, {QPoint(), target.size()}, picture, size);
            return made;
        });
        const QRect all({}, target.size());
        const std::array<QRect, 4> ring{{
            {all.topLeft(), QPoint(all.right(), centre.top() - 1)},
            {QPoint(0, centre.bottom() + 1), all.bottomRight()},
            {QPoint(0, centre.top()), QPoint(centre.left() - 1, centre.bottom())},
            {QPoint(centre.right() + 1, centre.top()), QPoint(all.right(), centre.bottom())},
        }};
        std::array<QRect, 2> hidden;
        const size_t hiddenCount = std::min(covered.size(), hidden.size());
        for (size_t i = 0; i < hiddenCount; ++i)
            hidden[i] = covered[i].translated(-target.topLeft());
        for (const QRect &strip : ring)
            drawUncovered(painter, target.topLeft(), whole, strip, ratio, std::span(hidden).first(hiddenCount));
    }
    painter.setRenderHints(hints);
    return centre.translated(target.topLeft());
}

QString pictureKey(QStringView kind, std::initializer_list<double> values)
{
    QString key;
    key.reserve(kind.size() + qsizetype(values.size() * sizeof(double) / sizeof(QChar)));
    key += kind;
    for (const double value : values)
        key.append(reinterpret_cast<const QChar *>(&value), sizeof value / sizeof(QChar));
    return key;
}

} // namespace ui
