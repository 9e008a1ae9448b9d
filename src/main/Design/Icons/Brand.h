#pragma once

#include <QIcon>
#include <QPainterPath>

class QPainter;

// The product's mark, a speech bubble with a smile, and what is made from it.

/// The mark is this much as high as it is wide.
inline constexpr qreal brandMarkAspect = 540.0 / 564.0;

/// Both shapes are scaled uniformly to fit `box`, and centred in it.
QPainterPath bubbleShape(const QRectF &box);
QPainterPath smileShape(const QRectF &box);

/// The shadows fall outside `box`: leave room around it where they should be seen.
void paintBrandMark(QPainter &painter, const QRectF &box);
void paintBrandBadge(QPainter &painter, const QRectF &box);

/// The mark without its glow.
void paintBareBrandMark(QPainter &painter, const QRectF &box);

QIcon applicationIcon();
