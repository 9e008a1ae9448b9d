#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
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

/// A line of text shaped once, for what is painted again and again unchanged. It paints exactly what
/// `QPainter::drawText` would at the same baseline.
class ShapedLine {
public:
    ShapedLine() = default;
    ShapedLine(const QString &text, const QFont &font);

    /// As `QFontMetrics::horizontalAdvance` gives it.
    int width() const { return m_width; }
    /// In the painter's pen.
    void paint(QPainter &painter, QPointF baseline) const;

private:
    QList<QGlyphRun> m_runs;
    double m_ascent = 0;
    int m_width = 0;
};

/// `paintLine` for a line that is painted often, such as a field's placeholder, which the caret's blinking repaints
/// twice a second: shaped again only when its words, font, width or language change.
class RepaintedLine {
public:
    void paint(QPainter &painter, const QRect &box, const QString &text, Qt::Alignment alignment = Qt::AlignLeft);

private:
    QString m_text;
    QFont m_font;
    QString m_language;
    int m_width = -1;
    ShapedLine m_shaped;
};

/// The narrowest width, no wider than `width`, at which wrapped text keeps the `lines` lines that it has at `width`:
/// its lines are then even, and the last is no lone word. `linesAt` lays the text out at a width and counts its lines.
int balancedWidth(int width, int lines, const std::function<int(int)> &linesAt);

} // namespace ui
