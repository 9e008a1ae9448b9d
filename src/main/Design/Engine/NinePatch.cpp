#include "Design/Engine/NinePatch.h"

#include "Core/Literals.h"
#include "Design/Icons/CachedPicture.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSet>

#include <array>
#include <atomic>
#include <deque>

namespace ui {
namespace {

/// Shapes up to this many device pixels, a card's but not a page's, are kept whole for each size, so that painting
/// them again is a plain copy rather than eight stretched pieces.
constexpr qint64 largestWholeArea = qint64{640} * 480;

/// Counted for the tests.
std::atomic<int> picturesMade;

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

/// The last keys put in, as many as it keeps.
class RecentKeys {
public:
    bool contains(const QString &key) const { return m_keys.contains(key); }

    void insert(const QString &key)
    {
        constexpr size_t remembered = 256;
        if (m_keys.contains(key))
            return;
        if (m_order.size() == remembered) {
            m_keys.remove(m_order.front());
            m_order.pop_front();
        }
        m_keys.insert(key);
        m_order.push_back(key);
    }

private:
    QSet<QString> m_keys;
    std::deque<QString> m_order;
};

/// Whether a shape of this key was drawn at this size before, lately: a card that grows as text streams into it has a
/// new size at each piece, and keeping it whole at each would make and throw away a picture of the card every time.
bool isDrawnAgain(const QString &key)
{
    static RecentKeys seen;
    if (seen.contains(key))
        return true;
    seen.insert(key);
    return false;
}

/// The pictures asked for ahead lately, which their first paint looks for among the drawings.
RecentKeys &drawnAhead()
{
    static RecentKeys keys;
    return keys;
}

QString sizedKey(const QString &key, QSize size)
{
    return key + pictureKey(u" sized", {double(size.width()), double(size.height())});
}

QSize pictureSize(QSize target, int corner)
{
    return target.boundedTo({2 * corner + 1, 2 * corner + 1});
}

QPixmap cached(const QString &key, const std::function<QPixmap()> &render)
{
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = render();
        picturesMade.fetch_add(1, std::memory_order_relaxed);
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

/// An edge is its picture's middle row or column repeated. A long one, a page's, is copied from a run of that row or
/// column kept beside the picture rather than stretched from it pixel by pixel, which is several times slower.
constexpr int runLength = 128;

QPixmap run(const QString &key, const QPixmap &picture, const QRectF &band, Qt::Orientation along)
{
    const double ratio = picture.devicePixelRatio();
    const QSize side = (band.size() / ratio).toSize();
    const QSize size = along == Qt::Horizontal ? QSize(runLength, side.height()) : QSize(side.width(), runLength);
    return cached(key, [&] {
        QPixmap made(size * ratio);
        made.setDevicePixelRatio(ratio);
        made.fill(Qt::transparent);
        QPainter inner(&made);
        inner.drawPixmap(QRectF(QPointF(), size), picture, band);
        return made;
    });
}

void drawEdge(QPainter &painter, const QRectF &area, const QPixmap &picture, const QRectF &band, Qt::Orientation along,
    const QString &key)
{
    const double length = along == Qt::Horizontal ? area.width() : area.height();
    if (length <= runLength) {
        painter.drawPixmap(area, picture, band);
        return;
    }
    const QPixmap repeated = run(key, picture, band, along);
    const double ratio = picture.devicePixelRatio();
    for (double done = 0; done < length; done += runLength) {
        const double part = std::min<double>(runLength, length - done);
        if (along == Qt::Horizontal) {
            painter.drawPixmap(QRectF(area.x() + done, area.y(), part, area.height()), repeated,
                QRectF(0, 0, part * ratio, area.height() * ratio));
        } else {
            painter.drawPixmap(QRectF(area.x(), area.y() + done, area.width(), part), repeated,
                QRectF(0, 0, area.width() * ratio, part * ratio));
        }
    }
}

// The corners as they are, the edges repeated between them, and no centre.
void drawPieces(QPainter &painter, const QRect &target, const QPixmap &picture, QSize size, const QString &key)
{
    const auto columns = bands(target.x(), target.width(), size.width());
    const auto rows = bands(target.y(), target.height(), size.height());
    const auto sourceColumns = bands(0, size.width(), size.width());
    const auto sourceRows = bands(0, size.height(), size.height());
    const double ratio = picture.devicePixelRatio();
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < columns.size(); ++x) {
            const QRectF area = cell(columns[x], rows[y], 1);
            const QRectF source = cell(sourceColumns[x], sourceRows[y], ratio);
            if (area.isEmpty() || (x == 1 && y == 1) || !mayShow(painter, area))
                continue;
            if (x != 1 && y != 1)
                painter.drawPixmap(area, picture, source);
            else
                drawEdge(painter, area, picture, source, x == 1 ? Qt::Horizontal : Qt::Vertical,
                    key + pictureKey(u" run", {double(x * 3 + y)}));
        }
    }
}

/// Copies `area` of a shape from `ring`, where it lies `offset` away, to the shape at `at`, less what lies within the
/// rectangles of `covered` and what the repaint does not reach.
void drawUncovered(QPainter &painter, QPoint at, const QPixmap &ring, QPoint offset, const QRect &area, double ratio,
    std::span<const QRect> covered)
{
    if (area.isEmpty() || !mayShow(painter, area.translated(at)))
        return;
    const QRect hidden = covered.empty() ? QRect() : covered.front() & area;
    if (covered.empty() || hidden.isEmpty()) {
        if (!covered.empty()) {
            drawUncovered(painter, at, ring, offset, area, ratio, covered.subspan(1));
            return;
        }
        painter.drawPixmap(at + area.topLeft(), ring, QRect((area.topLeft() + offset) * ratio, area.size() * ratio));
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
        drawUncovered(painter, at, ring, offset, piece, ratio, covered.subspan(1));
}

/// A strip of the ring around a shape's centre, and where it lies in the picture that holds it.
struct Strip {
    QRect area;
    QPoint offset;
};

/// The part of a shape of `size` that lies around its centre, as two pictures: the bands above and below the centre
/// one over the other, and those on either side of it side by side. The centre, which is never copied, takes no room:
/// it is most of a large card, and with it a few screens of cards would fill the pixmap cache, each screen's shapes
/// pushing out another's, and the icons with them, to be made again at each visit.
std::array<QPixmap, 2> ringOf(
    QSize size, const QRect &centre, double ratio, const std::function<void(QPainter &, const QRect &)> &drawShape)
{
    const int above = centre.top(), below = size.height() - centre.bottom() - 1;
    const int before = centre.left(), after = size.width() - centre.right() - 1;
    // A shape as thin as its corners has no bands on two sides; a pixel stands for them, so that the cache has both.
    const auto made = [ratio](QSize logical, const std::function<void(QPainter &)> &draw) {
        QPixmap picture(logical.expandedTo({1, 1}) * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter inner(&picture);
        draw(inner);
        return picture;
    };
    const auto bandOf = [&](QPainter &inner, const QRect &band, QPoint shapeAt) {
        if (band.isEmpty())
            return;
        inner.setClipRect(band);
        drawShape(inner, {shapeAt, size});
    };
    return {made({size.width(), above + below},
                [&](QPainter &inner) {
                    bandOf(inner, {0, 0, size.width(), above}, {});
                    bandOf(inner, {0, above, size.width(), below}, {0, above - centre.bottom() - 1});
                }),
        made({before + after, centre.height()}, [&](QPainter &inner) {
            bandOf(inner, {0, 0, before, centre.height()}, {0, -centre.top()});
            bandOf(inner, {before, 0, after, centre.height()}, {before - centre.right() - 1, -centre.top()});
        })};
}

} // namespace

QRect drawNinePatch(QPainter &painter, const QRect &target, int corner, const QString &key,
    const std::function<QPixmap(QSize)> &render, std::span<const QRect> covered)
{
    if (target.isEmpty())
        return {};
    const QSize size = pictureSize(target.size(), corner);
    const QString sized = sizedKey(key, size);
    const QPixmap picture = cached(sized, [&] {
        if (drawnAhead().contains(sized)) {
            if (std::optional<QImage> drawn = takeDrawing(sized))
                return QPixmap::fromImage(*std::move(drawn));
        }
        return render(size);
    });
    const double ratio = picture.devicePixelRatio();
    const QRect centre =
        cell(bands(0, target.width(), size.width())[1], bands(0, target.height(), size.height())[1], 1).toRect();

    const QPainter::RenderHints hints = painter.renderHints();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform, false);
    const QString wholeKey = sized + pictureKey(u" whole", {double(target.width()), double(target.height())});
    const QString acrossKey = wholeKey + u" across"_s;
    QPixmap across, down;
    const bool keepsWhole = qint64{target.width()} * target.height() * ratio * ratio <= largestWholeArea
        && (QPixmapCache::find(acrossKey, &across) || isDrawnAgain(wholeKey));
    if (!keepsWhole) {
        drawPieces(painter, target, picture, size, sized);
    } else {
        const QString downKey = wholeKey + u" down"_s;
        if (across.isNull() || !QPixmapCache::find(downKey, &down)) {
            const std::array<QPixmap, 2> pictures = ringOf(target.size(), centre, ratio,
                [&](QPainter &inner, const QRect &shape) { drawPieces(inner, shape, picture, size, sized); });
            across = pictures[0];
            down = pictures[1];
            picturesMade.fetch_add(1, std::memory_order_relaxed);
            QPixmapCache::insert(acrossKey, across);
            QPixmapCache::insert(downKey, down);
        }
        const QRect all({}, target.size());
        // The bands below and after the centre lie in their pictures next to those above and before it.
        const int up = centre.top() - centre.bottom() - 1;
        const int back = centre.left() - centre.right() - 1;
        const std::array<std::pair<const QPixmap &, Strip>, 4> ring{{
            {across, {{all.topLeft(), QPoint(all.right(), centre.top() - 1)}, {}}},
            {across, {{QPoint(0, centre.bottom() + 1), all.bottomRight()}, {0, up}}},
            {down, {{QPoint(0, centre.top()), QPoint(centre.left() - 1, centre.bottom())}, {0, -centre.top()}}},
            {down,
                {{QPoint(centre.right() + 1, centre.top()), QPoint(all.right(), centre.bottom())},
                    {back, -centre.top()}}},
        }};
        std::array<QRect, 2> hidden;
        const size_t hiddenCount = std::min(covered.size(), hidden.size());
        for (size_t i = 0; i < hiddenCount; ++i)
            hidden[i] = covered[i].translated(-target.topLeft());
        for (const auto &[from, strip] : ring) {
            drawUncovered(
                painter, target.topLeft(), from, strip.offset, strip.area, ratio, std::span(hidden).first(hiddenCount));
        }
    }
    painter.setRenderHints(hints);
    return centre.translated(target.topLeft());
}

void drawNinePatchAhead(QSize target, int corner, const QString &key, std::function<QImage(QSize)> render)
{
    if (target.isEmpty())
        return;
    const QSize size = pictureSize(target, corner);
    const QString sized = sizedKey(key, size);
    if (QPixmapCache::find(sized, static_cast<QPixmap *>(nullptr)) || drawnAhead().contains(sized))
        return;
    drawnAhead().insert(sized);
    drawAhead(sized, [render = std::move(render), size] { return render(size); });
}

int shapePicturesMade()
{
    return picturesMade.load(std::memory_order_relaxed);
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
