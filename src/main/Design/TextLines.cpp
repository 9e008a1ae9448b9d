#include "Design/TextLines.h"

#include "Core/Phrase.h"

#include <QPainter>
#include <QTextLayout>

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

ShapedLine::ShapedLine(const QString &text, const QFont &font) : m_width(QFontMetrics(font).horizontalAdvance(text))
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setNumColumns(int(text.size()));
    layout.endLayout();
    if (!line.isValid())
        return;
    // The runs are placed on the line's baseline, which lies its ascent below the top.
    m_ascent = line.ascent();
    m_runs = line.glyphRuns();
}

void ShapedLine::paint(QPainter &painter, QPointF baseline) const
{
    for (const QGlyphRun &run : m_runs)
        painter.drawGlyphRun(baseline - QPointF(0, m_ascent), run);
}

void RepaintedLine::paint(QPainter &painter, const QRect &box, const QString &text, Qt::Alignment alignment)
{
    const QFont &font = painter.font();
    if (text != m_text || font != m_font || box.width() != m_width || interfaceLanguage().value() != m_language) {
        m_text = text;
        m_font = font;
        m_width = box.width();
        m_language = interfaceLanguage();
        m_shaped = ShapedLine(QFontMetrics(font).elidedText(text, Qt::ElideRight, box.width()), font);
    }
    const int spare = box.width() - m_shaped.width();
    const int x = alignment.testFlag(Qt::AlignRight) ? spare : (alignment.testFlag(Qt::AlignHCenter) ? spare / 2 : 0);
    const int y = (box.height() - lineHeight(font)) / 2 + baseline(font);
    m_shaped.paint(painter, box.topLeft() + QPoint(x, y));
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
