#pragma once

#include <QFont>
#include <QRect>

#include <functional>

class QPainter;

// Qt sets each line by its tallest font, so a line grows and its baseline drops as soon as it holds Chinese or an
// emoji. These set every line by the interface font alone.

namespace ui {

int lineHeight(const QFont &font);
/// From the top of the line. Capitals are centred in it.
int baseline(const QFont &font);

/// Paints one line in the painter's font and pen, centred vertically in `box` and cut to its width.
void paintLine(QPainter &painter, const QRect &box, const QString &text, Qt::Alignment alignment = Qt::AlignLeft);

/// The narrowest width, no wider than `width`, at which wrapped text keeps the `lines` lines that it has at `width`:
/// its lines are then even, and the last is no lone word. `linesAt` lays the text out at a width and counts its lines.
int balancedWidth(int width, int lines, const std::function<int(int)> &linesAt);

} // namespace ui
