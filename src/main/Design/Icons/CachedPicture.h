#pragma once

#include <QIcon>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

using PictureRenderer = std::function<void(QPainter &painter, const QRectF &bounds)>;

/// Paints a picture of `size` in the middle of `box`, on whole device pixels. `render` is called once for each `key`
/// and pixel size, with bounds in device pixels; `key` must say all else that the picture depends on.
void paintCachedPicture(
    QPainter &painter, const QRectF &box, QSizeF size, const QString &key, const PictureRenderer &render);

QIcon renderedIcon(std::initializer_list<int> sides, const PictureRenderer &render);

/// The largest size with this height-to-width ratio that fits `box`.
QSizeF fittedSize(const QRectF &box, qreal aspect);
