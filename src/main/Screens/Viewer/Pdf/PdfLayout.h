#pragma once

#include <QList>
#include <QRect>

/// Where the pages of a PDF lie, one under the other and centred, in the pixels of the scrolled content.
class PdfLayout {
public:
    PdfLayout() = default;
    PdfLayout(const QList<QSizeF> &pageSizes, double scale, int viewWidth);

    /// The scale at which the widest page, with its margins, fills the view.
    static double scaleToFit(const QList<QSizeF> &pageSizes, int viewWidth);

    bool isEmpty() const { return m_pages.isEmpty(); }
    QSize contentSize() const { return m_contentSize; }
    QRect pageRect(int page) const { return m_pages.at(page); }
    /// The scroll position that shows a page from its top.
    int topOf(int page) const;
    /// The page at this height, or the nearest. There must be one.
    int pageAt(int y) const;

    // Between the content's pixels and the points of one page.
    QRectF fromPage(int page, const QRectF &box) const;
    QPointF toPage(int page, QPointF point) const;

private:
    QList<QRect> m_pages;
    QSize m_contentSize{0, 0};
    double m_scale = 1;
};
