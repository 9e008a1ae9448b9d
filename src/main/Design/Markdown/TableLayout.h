#pragma once

#include "Design/Markdown/BlockLayout.h"

/// A table: one run a cell, row after row, with each column as wide as its widest cell.
class TableLayout : public BlockLayout {
public:
    using BlockLayout::BlockLayout;

    bool isSelectable() const override { return false; }

private:
    void updateRuns(const MarkdownBlock &previous) override;
    qreal arrange() override;
    void paintBackground(QPainter &painter, const QRectF &exposed) override;
    void paintForeground(QPainter &painter) override;
    QRectF viewport() const override;
    qreal overflow() const override;

    size_t columnCount() const { return m_block.rows.front().size(); }
    void clipToOutline(QPainter &painter) const;

    qreal m_tableWidth = 0;
};
