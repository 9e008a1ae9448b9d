#pragma once

#include "Design/Font.h"
#include "Design/Markdown/InlineMarkdown.h"

#include <QTextLayout>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace ui {
class SlicedLines;
class SlicedWidths;
struct LinePlacement;
} // namespace ui

/// One stretch of text in a Markdown block: a paragraph, a list item, a table cell or a line of code. It is parsed and
/// shaped only when somebody needs its size or its picture.
class TextRun {
public:
    struct Style {
        qreal size = 0;
        ui::Weight weight = ui::Weight::Regular;
        bool code = false; // monospaced, and markup is shown as written
        qreal lineSpacing = 0;

        /// The same for every line, whichever fonts stand in for Chinese or emoji.
        qreal lineHeight() const;
        qreal baseline() const;
        QFont font() const;

        bool operator==(const Style &) const = default;
    };

    TextRun(QString source, Style style);
    TextRun(TextRun &&) noexcept;
    TextRun &operator=(TextRun &&) noexcept;
    ~TextRun();

    bool shows(const QString &source, const Style &style) const { return m_style == style && m_source == source; }
    /// Takes a source that goes on from the one shown, as a streamed answer does. The lines above the one before the
    /// first that changed are kept as they were shaped, and only the rest is laid out anew; a run too long to lay out
    /// at once keeps the lines of what stays as it was.
    void grow(QString source);
    bool growsInto(const QString &source, const Style &style) const
    {
        return m_style == style && source.size() > m_source.size() && source.startsWith(m_source);
    }
    const QString &text() const;
    const QString &source() const { return m_source; }
    const Style &style() const { return m_style; }
    /// How far down from its top the run, wrapped as it is, shows what it showed with `shown` as its source at the
    /// same place and width: the lines above the one that changed once its first word came whole before the change,
    /// and otherwise those above the one before.
    qreal unchangedHeight(const QString &shown) const;
    /// Where in the text the lines last laid out anew start: those above were kept as they were shaped.
    qsizetype laidOutFrom() const { return isSliced() ? 0 : parts().back().start; }

    /// Places the run and breaks its lines to fit `width`.
    void wrap(QPointF origin, qreal width);
    /// Places the run as one line, which needs no shaping.
    void place(QPointF origin);
    /// A wrapped run too long to lay out at once is broken a slice at a time, its height estimated from the lines
    /// broken so far until all are.
    bool isBreaking() const;
    /// Breaks further lines at the width last wrapped to, for about `budget`. The height holds at the next `wrap`.
    void breakFurther(std::chrono::milliseconds budget);

    qreal top() const { return m_origin.y(); }
    qreal bottom() const { return m_origin.y() + m_height; }
    qreal left() const { return m_origin.x(); }
    qreal textWidth() const;

    int offsetAt(QPointF point) const;
    /// Where the line at `y` starts, if it is laid out: of a sliced run, its lines in sight may be broken before those
    /// above them, and their place changes as those are.
    std::optional<int> lineStartAt(qreal y) const;
    /// The top of the line that holds the character at `offset`, if it is laid out: of a sliced run, its piece is
    /// broken first if it is not, within a slice's time.
    std::optional<qreal> topOfLineAt(int offset) const;
    MarkdownLink linkAt(QPointF point) const;
    /// The rectangles that cover the characters from `start` up to `end`, of the lines that reach into `area` (of all
    /// lines if it is null): one a line, or one for each stretch of them on a line that mixes directions.
    QList<QRectF> rects(int start, int end, const QRectF &area = {}) const;

    void paint(QPainter &painter, const QColor &color) const;

private:
    const InlineText &content() const;
    InlineText contentOf(const QString &source) const;
    /// A stretch of the run's lines, from `start` in its text on, laid out in a layout of their own.
    struct Part {
        std::unique_ptr<QTextLayout> layout;
        qsizetype start = 0;
        int lines = 0; // of the layout's, from its first: those past them were laid out anew in the parts after
    };
    /// The run's lines, at the width last wrapped to: one part, or the parts that a run which grew kept followed by one
    /// for the rest.
    const std::vector<Part> &parts() const;
    int lineCount() const;
    /// Where the line at `index` starts in the text.
    qsizetype lineStart(int index) const;
    /// How many lines from the top stay as they were when the text changes from `changed` on, at the same width.
    int settledLines(qsizetype changed) const;
    /// Keeps, of the lines broken at the width last wrapped to, those that stay as they were with the text changed
    /// from `before`; the rest are laid out anew when next asked for.
    void keepSettledLines(const InlineText &before);
    bool isSliced() const;
    /// The lines broken at the width last wrapped to.
    ui::SlicedLines &sliced() const;
    ui::SlicedLines *slicedIfAny() const;
    /// Where the lines of a sliced run are placed.
    ui::LinePlacement placement() const;
    qreal pitch() const { return m_style.lineHeight() + m_style.lineSpacing; }
    /// The lines that reach into `area`, from the first up to the last.
    std::pair<int, int> linesIn(const QRectF &area, int count) const;

    QString m_source;
    Style m_style;
    QPointF m_origin;
    qreal m_height = 0;
    qreal m_width = 0; // 0: on one line
    mutable std::optional<InlineText> m_content;
    mutable std::vector<Part> m_parts;
    mutable qreal m_brokenAt = -1;                      // the width for which m_parts' lines hold
    mutable bool m_laidOut = false;                     // whether m_parts reach the text's end
    mutable std::unique_ptr<ui::SlicedWidths> m_sliced; // made once the run is first sliced
};
