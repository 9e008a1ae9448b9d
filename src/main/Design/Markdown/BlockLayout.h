#pragma once

#include "Design/Markdown/MarkdownParser.h"
#include "Design/Markdown/TextRun.h"

#include <compare>
#include <optional>
#include <span>
#include <vector>

/// How one Markdown block is set and painted, in its own coordinates. Each kind of block places its text runs and
/// paints what lies around them; measuring, sideways scrolling, hit testing and the selection are common.
class BlockLayout {
public:
    struct Position {
        int run = 0;
        int offset = 0;

        auto operator<=>(const Position &) const = default;
    };

    /// A line that the reader sees, to keep it in place: of the run at some height, where the line there starts.
    struct Anchor {
        int run = -1; // none: the block's top
        int offset = 0;
    };

    explicit BlockLayout(qreal fontSize) : m_fontSize(fontSize) {}
    virtual ~BlockLayout() = default;

    MarkdownBlock::Kind kind() const { return m_block.kind; }
    /// Takes a block of the same kind. Runs whose text is unchanged keep their shaping.
    void setBlock(const MarkdownBlock &block);
    /// How far down from its top the block, laid out at `width`, is as it was when this was last asked, if it was
    /// painted at that width since: as a streamed text grows, the lines above its end. None if that is not known, as
    /// when it was painted in between. Each time it is asked, it starts anew.
    std::optional<qreal> takeUnchangedHeight(qreal width);
    /// Starts anew without asking, as when the whole block is painted again.
    void forgetChanges() { m_shown.reset(); }

    /// Layouts ask for several widths in turn, so the last few answers are remembered.
    qreal heightFor(qreal width);
    /// Must precede painting and hit testing.
    void setWidth(qreal width);
    /// Whether a run too long to lay out at once is still breaking its lines, so that the height grows to the real one.
    bool isBreaking() const;
    /// Breaks further lines of such runs, for about `budget`, and forgets the heights measured before.
    void breakFurther(std::chrono::milliseconds budget);
    void paint(QPainter &painter, const QRectF &exposed, Position selectionStart, Position selectionEnd);

    virtual bool isSelectable() const { return !m_runs.empty(); }
    Position end() const;
    Position positionAt(QPointF point) const;
    MarkdownLink linkAt(QPointF point) const;
    std::optional<Anchor> anchorAt(qreal y) const;
    std::optional<qreal> topOf(const Anchor &anchor) const;
    QString runText(int run) const { return m_runs[run].text(); }
    QString text(Position from, Position to) const;
    /// All that the block shows, for screen readers: its text, and what is painted around it that carries meaning.
    virtual QString spokenText() const { return text({}, end()); }

    /// Returns whether there is anything to scroll to, on either side.
    bool scrollBy(qreal distance);

protected:
    virtual void updateRuns(const MarkdownBlock &previous) = 0;
    /// Places the runs, top to bottom, and returns the height.
    virtual qreal arrange() = 0;
    virtual void paintBackground(QPainter &, const QRectF & /*exposed*/) {}
    virtual void paintForeground(QPainter &) {}
    virtual QColor textColor() const;
    /// Of a block that scrolls sideways: the part through which its runs are seen, and how much of them does not fit.
    virtual QRectF viewport() const { return bounds(); }
    virtual qreal overflow() const { return 0; }
    /// What `overflow` will be once the block is painted from `top` down.
    virtual qreal overflowOncePainted(qreal /*top*/) { return overflow(); }

    void setRuns(const QStringList &sources, const TextRun::Style &style);
    void setRun(size_t index, const QString &source, const TextRun::Style &style);
    void keepRuns(size_t count);
    std::span<const TextRun> runsIn(const QRectF &area) const;
    /// Fades the text into `ground` on the sides where more of it is hidden.
    void paintScrollFades(QPainter &painter, QColor ground) const;

    TextRun::Style bodyStyle() const;
    qreal smallFontSize() const;
    QRectF bounds() const { return {0, 0, m_width, m_height}; }
    qreal scroll() const { return std::min(m_scroll, overflow()); }

    const qreal m_fontSize;
    MarkdownBlock m_block;
    std::vector<TextRun> m_runs;

private:
    /// What the block was when it was last asked what it kept, from its first change since.
    struct Shown {
        MarkdownBlock block;
        qreal width = 0;
        qreal lastLineTop = 0;
        qreal overflow = 0;
        qreal scroll = 0;
        /// The first run that changed since, and its source and style then, unless it is new.
        size_t changedRun = SIZE_MAX;
        std::optional<std::pair<QString, TextRun::Style>> changedFrom;
        /// Whether it was painted since, and what the window shows of it may be either.
        bool painted = false;
    };

    std::pair<int, int> rangeIn(int run, Position from, Position to) const;
    void noteChange(size_t run);
    bool keepsDecorations(const MarkdownBlock &before) const;

    qreal m_width = -1;
    qreal m_height = 0;
    qreal m_scroll = 0;
    QList<QSizeF> m_measured;
    /// The width at which it was last painted, if it was.
    std::optional<qreal> m_paintedAt;
    std::optional<Shown> m_shown;
};

std::unique_ptr<BlockLayout> newBlockLayout(const MarkdownBlock &block, qreal fontSize);
