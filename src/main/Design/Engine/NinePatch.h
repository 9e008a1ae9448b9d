#pragma once

#include <QPixmap>

#include <functional>

namespace ui {

/// Draws a shape whose edges are the same all along from a small cached picture of it: the corners as they are, and
/// the middle row and column stretched between them. The centre is left to the caller, and its area returned.
///
/// Rasterising the outlines and shadows of cards anew took most of each frame while scrolling.
QRect drawNinePatch(QPainter &painter, const QRect &target, int corner, const QString &key,
    const std::function<QPixmap(QSize)> &render);

} // namespace ui
