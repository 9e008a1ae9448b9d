#include "Design/TextLines.h"

#include <QPainter>

#include <cmath>

namespace ui {
namespace {

// The proportions of the interface font.
constexpr double lineHeightPerSize = 1.21;
constexpr double capHeightPerSize = 0.727;

} // namespace

int lineHeight(const QFont &font)
{
    return static_cast<int>(std::ceil(font.pixelSize() * lineHeightPerSize));
}

int baseline(const QFont &font)
{
    return qRound((lineHeight(font) + font.pixelSize() * capHeightPerSize) / 2);
}

void paintLine(QPainter &painter, const QRect &box, const QString &text, Qt::Alignment alignment)
{
    const QFontMetrics metrics(painter.font());
    const QString shown = metrics.elidedText(text, Qt::ElideRight, box.width());
    const int spare = box.width() - metrics.horizontalAdvance(shown);
    const int x = alignment.testFlag(Qt::AlignRight) ? spare : (alignment.testFlag(Qt::AlignHCenter) ? spare / 2 : 0);
    const int y = (box.height() - lineHeight(painter.font())) / 2 + baseline(painter.font());
    painter.drawText(box.topLeft() + QPoint(x, y), shown);
}

int balancedWidth(int width, int lines, const std::function<int(int)> &linesAt)
{
    int fits = width;
    int tooNarrow = width / (lines + 1);
    while (fits - tooNarrow > 1) {
        const int middle = (fits + tooNarrow) / 2;
        (linesAt(middle) == lines ? fits : tooNarrow) = middle;
    }
    return fits;
}

} // namespace ui
