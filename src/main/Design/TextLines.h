#pragma once

#include <QFont>
#include <QRect>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <functional>
#include <optional>

class QPainter;

// Qt sets each line by its tallest font, so a line grows and its baseline drops as soon as it holds Chinese or an
// emoji. These set every line by the interface font alone.

namespace ui {

int lineHeight(const QFont &font);
/// From the top of the line. Capitals are centred in it.
int baseline(const QFont &font);

/// The text cut with an ellipsis to fit `width`, as `QFontMetrics::elidedText` cuts it, but shaping only what a line
/// of that width can show: eliding shapes the whole text, which may be of any length.
QString elided(const QFontMetrics &metrics, const QString &text, int width);

/// Paints one line in the painter's font and pen, centred vertically in `box` and cut to its width.
void paintLine(QPainter &painter, const QRect &box, const QString &text, Qt::Alignment alignment = Qt::AlignLeft);

/// The narrowest width, no wider than `width`, at which wrapped text keeps the `lines` lines that it has at `width`:
/// its lines are then even, and the last is no lone word. `linesAt` lays the text out at a width and counts its lines.
int balancedWidth(int width, int lines, const std::function<int(int)> &linesAt);

/// Breaks the lines of a layout that wraps at word boundaries, or anywhere in a word that no line holds, in time that
/// grows with the length of its text. Qt's own breaking measures the whole of such a word for each line that it starts,
/// before it breaks it anywhere, which for a word of a megabyte takes most of a minute. A line that starts such a run,
/// with no space or break opportunity for more than a few characters, is laid out first as if it could break anywhere:
/// if it ends within the run, that is where Qt would end it too, and otherwise it is laid out again as Qt would.
/// The text is not changed, so positions, selection and copying are those of the text as it came.
class LineBreaker {
public:
    /// For one pass of `beginLayout` to `endLayout`.
    explicit LineBreaker(QTextLayout &layout);

    /// Breaks the layout's newest line at `width`, as `line.setLineWidth(width)` does.
    void setLineWidth(QTextLine &line, qreal width);

private:
    /// Where the run without a break opportunity that holds `position` ends.
    qsizetype runEnd(qsizetype position);

    QTextLayout &m_layout;
    QString m_text;
    bool m_hasLongRuns;
    std::optional<QTextBoundaryFinder> m_opportunities;
    qsizetype m_nextOpportunity = -1;
    qsizetype m_nextSpace = -1;
};

/// Whether the text has a stretch of more than `longest` characters with no space and no break opportunity in it.
bool holdsLongRun(QStringView text, qsizetype longest);

/// Lays out all of the layout's lines at `width`, each placed `pitch` below the one before, with `baseline` the
/// first's. Returns the number of lines.
int breakAllLines(QTextLayout &layout, qreal width, qreal baseline = 0, qreal pitch = 0);

} // namespace ui
