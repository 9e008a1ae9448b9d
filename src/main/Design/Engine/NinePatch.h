#pragma once

#include <QImage>
#include <QPixmap>

#include <functional>
#include <span>

namespace ui {

/// Draws a shape whose edges are the same all along from a small cached picture of it: the corners as they are, and
/// the middle row and column stretched between them. The centre is left to the caller, and its area returned.
///
/// Rasterising the outlines and shadows of cards anew took most of each frame while scrolling, and so did stretching
/// the pieces of every card in sight at each step: a shape of a card's size is therefore also kept whole, once for each
/// size and look, and copied; only its ring around the centre is kept, since the centre is never copied. What lies
/// within `covered` is left out: a caller that will paint over it opaquely says so.
QRect drawNinePatch(QPainter &painter, const QRect &target, int corner, const QString &key,
    const std::function<QPixmap(QSize)> &render, std::span<const QRect> covered = {});

/// Starts drawing, on a drawing thread, the picture that drawNinePatch() will ask `render` for when it first paints
/// `target` with `corner` and `key`, unless it has it already: for a shape that a view being laid out will paint, whose
/// first paint then takes it. `render` runs on that thread, so it must capture by value.
void drawNinePatchAhead(QSize target, int corner, const QString &key, std::function<QImage(QSize)> render);

/// How many pictures drawNinePatch() has made rather than found in the pixmap cache.
int shapePicturesMade();

/// A key of the pixmap cache for `kind` and `values`, made without formatting numbers: a shape is painted at each
/// repaint of anything above it, and writing out its radius and colour took as long as copying it.
QString pictureKey(QStringView kind, std::initializer_list<double> values);

} // namespace ui
