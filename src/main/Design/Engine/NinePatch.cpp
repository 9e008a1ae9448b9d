#include "Design/Engine/NinePatch.h"

#include "Core/Literals.h"

#include <QPainter>
#include <QPixmapCache>

#include <array>

namespace ui {
namespace {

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

} // namespace

QRect drawNinePatch(
    QPainter &painter, const QRect &target, int corner, const QString &key, const std::function<QPixmap(QSize)> &render)
{
    if (target.isEmpty())
        return {};
    const QSize size = target.size().boundedTo({2 * corner + 1, 2 * corner + 1});
    const QString fullKey = u"%1 %2 %3"_s.arg(key, QString::number(size.width()), QString::number(size.height()));
    QPixmap picture;
    if (!QPixmapCache::find(fullKey, &picture)) {
        picture = render(size);
        QPixmapCache::insert(fullKey, picture);
    }

    const auto columns = bands(target.x(), target.width(), size.width());
    const auto rows = bands(target.y(), target.height(), size.height());
    const auto sourceColumns = bands(0, size.width(), size.width());
    const auto sourceRows = bands(0, size.height(), size.height());
    const auto cell = [](Band column, Band row, double scale) {
        return QRectF(column.start * scale, row.start * scale, column.length * scale, row.length * scale);
    };

    const QPainter::RenderHints hints = painter.renderHints();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform, false);
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < columns.size(); ++x) {
            const QRectF area = cell(columns[x], rows[y], 1);
            if ((x != 1 || y != 1) && !area.isEmpty())
                painter.drawPixmap(area, picture, cell(sourceColumns[x], sourceRows[y], picture.devicePixelRatio()));
        }
    }
    painter.setRenderHints(hints);
    return cell(columns[1], rows[1], 1).toRect();
}

} // namespace ui
