#pragma once

#include "Design/Markdown/BlockLayout.h"
#include "Design/TextLines.h"

#include <QHash>

// The Markdown blocks that wrap to the width they are given.

class ParagraphLayout : public BlockLayout {
public:
    using BlockLayout::BlockLayout;

private:
    void updateRuns(const MarkdownBlock &previous) override;
    qreal arrange() override;
};

class HeadingLayout : public BlockLayout {
public:
    using BlockLayout::BlockLayout;

private:
    void updateRuns(const MarkdownBlock &previous) override;
    qreal arrange() override;
};

class QuoteLayout : public BlockLayout {
public:
    using BlockLayout::BlockLayout;

private:
    void updateRuns(const MarkdownBlock &previous) override;
    qreal arrange() override;
    void paintBackground(QPainter &painter, const QRectF &exposed) override;
    QColor textColor() const override;
};

class ListLayout : public BlockLayout {
public:
    using BlockLayout::BlockLayout;

    /// Each item after its marker, its number or bullet, which selecting and copying leave out.
    QString spokenText() const override;

private:
    void updateRuns(const MarkdownBlock &previous) override;
    qreal arrange() override;
    void paintBackground(QPainter &painter, const QRectF &exposed) override;

    bool isNumbered() const { return kind() == MarkdownBlock::Kind::orderedList; }
    QString marker(qsizetype item) const;
    QFont markerFont() const;

    /// A marker shaped once, for the paints and arrangements that follow.
    struct ShapedMarker {
        ui::ShapedLine line;
        qreal width = 0;
    };

    /// Shaped once for all lists, by font and text.
    static ShapedMarker shapedMarker(const QString &text, const QFont &font);

    qreal m_markerEnd = 0;
    std::vector<qreal> m_markerLefts; // where each item's marker starts
    QFont m_markersFont;
    QHash<QString, ShapedMarker> m_markers; // by their text, those of the items
};

class DividerLayout : public BlockLayout {
public:
    using BlockLayout::BlockLayout;

private:
    void updateRuns(const MarkdownBlock &) override {}
    qreal arrange() override;
    void paintBackground(QPainter &painter, const QRectF &exposed) override;
};
