#pragma once

#include "Design/Markdown/BlockLayout.h"
#include "Design/TextLines.h"

#include <set>

/// A Markdown text set as a column of blocks. A new text costs only what changed: blocks that are the same keep their
/// layout. It knows nothing of widgets.
class MarkdownDocument {
public:
    struct Position {
        int block = 0;
        BlockLayout::Position inBlock = {};

        auto operator<=>(const Position &) const = default;
    };

    /// A line that the reader sees, to keep it in place while what lies above it is measured.
    struct Anchor {
        int block = 0;
        BlockLayout::Anchor inBlock;
    };

    struct Range {
        Position start;
        Position end;

        bool isEmpty() const { return start == end; }
    };

    explicit MarkdownDocument(qreal fontSize) : m_fontSize(fontSize) {}

    /// Gives the top, at the painted width, of the first block that the new text changed: what lies above stays as
    /// it was. `extends` vouches that the text begins with the one set before, which then is not compared again.
    qreal setText(const QString &text, bool extends = false);
    /// Of the texts set since it was last asked, how far down from its top the document shows what the window showed
    /// of it when it was last painted, at the painted width: below the top that `setText` gave, the lines of the block
    /// that changed first that are still as they were.
    qreal takeUnchangedHeight();
    qreal heightFor(qreal width) const;

    /// Whether a block too long to lay out at once is still breaking its lines, or a text too long to lay out at once
    /// still has blocks that are not: the height is an estimate until then.
    bool isBreaking() const;
    /// Breaks further lines of such blocks, for about `budget` in all.
    void breakFurther(std::chrono::milliseconds budget);

    /// The width at which the document is painted and hit.
    void setWidth(qreal width) { m_width = width; }
    void paint(QPainter &painter, const QRectF &exposed, const Range &selection) const;
    /// Of a long text, lays out the blocks between `top` and `bottom` that are not, as a paint of them does first.
    /// Returns whether there were any.
    bool layOutBetween(qreal top, qreal bottom) const;

    /// The line at `y`, to be kept in sight, if it is laid out: of a long text, the block there is laid out first.
    std::optional<Anchor> anchorAt(qreal y) const;
    std::optional<qreal> topOf(const Anchor &anchor) const;
    /// The same, laying the line out first if it is not: it is to be kept in sight.
    std::optional<qreal> placeOf(const Anchor &anchor) const;

    Position positionAt(QPointF point) const;
    bool isSelectableAt(QPointF point) const;
    MarkdownLink linkAt(QPointF point) const;
    /// Scrolls the code or table at `y` sideways. Returns whether there is one that is too wide to fit.
    bool scrollAt(qreal y, qreal distance);

    Range all() const;
    Range wordAt(Position position) const;
    /// A paragraph, a list item or a line of code.
    Range runAt(Position position) const;

    QString selectedText(const Range &range) const;
    /// All that is shown, tables and the markers of list items too, for screen readers.
    QString plainText() const;

private:
    struct Hit {
        int index;
        BlockLayout *block; // null in an empty document
        QPointF point;      // in the block's coordinates
    };

    /// Of a text too long to lay out at once, the blocks laid out so far at one width: from the first, and those
    /// that came into sight beyond them.
    struct Measured {
        qreal width = 0;
        qsizetype count = 0;
        qreal height = 0;         // theirs, with the spacing below each
        qsizetype characters = 0; // theirs
        std::set<qsizetype> inSight;
    };

    BlockLayout &layoutAt(qsizetype index) const;
    /// The block at the point, or the nearest.
    Hit hit(QPointF point) const;
    bool isLong() const { return m_characters > ui::longestLaidOutAtOnce; }
    /// Of a long text, the blocks measured at `width`; the first time, as many as a slice's time allows.
    Measured &measuredAt(qreal width) const;
    void measureFurther(Measured &measured, std::chrono::milliseconds budget) const;
    /// With the spacing below: the real one, or of a block of a long text not yet measured, an estimate from the mean
    /// height of a character in those that are.
    qreal heightOf(qsizetype index, qreal width) const;
    /// Whether the block is painted: of a long text, only those measured are.
    bool isShown(qsizetype index) const;
    qreal topOf(qsizetype index) const;
    /// With the spacing below each, the height of the blocks before `index` at `width`.
    qreal heightAbove(qsizetype index, qreal width) const;
    /// The first block that reaches down to `y` or below it, at the width set.
    int firstBlockBelow(qreal y) const;
    BlockLayout::Position startIn(int block, const Range &range) const;
    BlockLayout::Position endIn(int block, const Range &range) const;

    qreal m_fontSize;
    qreal m_width = 0;
    MarkdownParser m_parser;
    /// Made as each block is first measured or painted: of a long text, most are not for a while.
    mutable std::vector<std::unique_ptr<BlockLayout>> m_blocks;
    std::vector<qsizetype> m_lengths; // each block's characters
    qsizetype m_characters = 0;
    mutable std::vector<Measured> m_measured; // the latest last
    /// Of a text laid out at once, the tops of its first blocks at the widths asked lately, the latest last: a text
    /// that grows at its end keeps those of the blocks before the first that changed.
    struct Tops {
        qreal width = 0;
        std::vector<qreal> tops{0};
    };
    mutable std::vector<Tops> m_tops;
    /// The first block that the texts set since `takeUnchangedHeight` changed.
    std::optional<qsizetype> m_changedBlock;
};
