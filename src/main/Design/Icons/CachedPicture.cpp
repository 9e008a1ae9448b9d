#include "Design/Icons/CachedPicture.h"

#include <QPainter>
#include <QPixmapCache>

namespace {

QPixmap rendered(QSize pixels, const PictureRenderer &render)
{
    QPixmap picture(pixels);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    render(painter, picture.rect());
    painter.end();
    return picture;
}

} // namespace

void paintCachedPicture(
    QPainter &painter, const QRectF &box, QSizeF size, const QString &key, const PictureRenderer &render)
{
    const qreal scale = painter.device()->devicePixelRatioF();
    const QSize pixels = (size * scale).toSize();
    if (pixels.isEmpty())
        return;

    const QString sizedKey =
        QString("%1 %2x%3").arg(key, QString::number(pixels.width()), QString::number(pixels.height()));
    QPixmap picture;
    if (!QPixmapCache::find(sizedKey, &picture)) {
        picture = rendered(pixels, render);
        QPixmapCache::insert(sizedKey, picture);
    }

    const QPoint corner = (box.center() * scale - QPointF(pixels.width(), pixels.height()) / 2).toPoint();
    const bool wasSmooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, painter.transform().type() > QTransform::TxTranslate);
    painter.drawPixmap(QRectF(QPointF(corner) / scale, QSizeF(pixels) / scale), picture, picture.rect());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, wasSmooth);
}

QIcon renderedIcon(std::initializer_list<int> sides, const PictureRenderer &render)
{
    QIcon icon;
    for (const int side : sides)
        icon.addPixmap(rendered({side, side}, render));
    return icon;
}

QSizeF fittedSize(const QRectF &box, qreal aspect)
{
    return QSizeF(1, aspect).scaled(box.size(), Qt::KeepAspectRatio);
}
