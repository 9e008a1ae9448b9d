#pragma once

#include "Design/Markdown/BlockLayout.h"

/// A fenced block of code: one run a line, never wrapped, so only the lines that come into sight are ever shaped.
class CodeLayout : public BlockLayout {
public:
    using BlockLayout::BlockLayout;

private:
    void updateRuns(const MarkdownBlock &previous) override;
    qreal arrange() override;
    void paintBackground(QPainter &painter, const QRectF &exposed) override;
    void paintForeground(QPainter &painter) override;
    QRectF viewport() const override;
    qreal overflow() const override;
    qreal overflowOncePainted(qreal top) override;

    qreal m_widestSeen = 0;
    QString m_label; // the language, elided to m_labelWidth in m_labelFont
    int m_labelWidth = -1;
    QFont m_labelFont;
};
