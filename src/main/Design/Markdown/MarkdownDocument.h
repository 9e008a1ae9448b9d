#pragma once

#include "Design/Markdown/BlockLayout.h"

/// A Markdown text set as a column of blocks. A new text costs only what changed: blocks that are the same keep their
/// layout. It knows nothing of widgets.
class MarkdownDocument {
public:
    struct Position {
        int block = 0;
        BlockLayout::Position inBlock = {};

        auto operator<=>(const Position &) const = default;
    };

    struct Range {
        Position start;
        Position end;

        bool isEmpty() const { return start == end; }
    };

    explicit MarkdownDocument(qreal fontSize) : m_fontSize(fontSize) {}

    /// Gives the top, at the painted width, of the first block that the new text changed: what lies above stays as
    /// it was.
    qreal setText(const QString &text);
    qreal heightFor(qreal width) const;

    /// Whether a block too long to lay out at once is still breaking its lines: its height is an estimate until then.
    bool isBreaking() const;
    /// Breaks further lines of such blocks, for about `budget` in all.
    void breakFurther(std::chrono::milliseconds budget);

    /// The width at which the document is painted and hit.
    void setWidth(qreal width) { m_width = width; }
    void paint(QPainter &painter, const QRectF &exposed, const Range &selection) const;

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
    /// All that is shown, tables too, for screen readers.
    QString plainText() const;

private:
    struct Hit {
        int index;
        BlockLayout *block; // null in an empty document
        QPointF point;      // in the block's coordinates
    };

    /// The block at the point, or the nearest.
    Hit hit(QPointF point) const;
    BlockLayout::Position startIn(int block, const Range &range) const;
    BlockLayout::Position endIn(int block, const Range &range) const;

    qreal m_fontSize;
    qreal m_width = 0;
    MarkdownParser m_parser;
    std::vector<std::unique_ptr<BlockLayout>> m_blocks;
};
