/*
 * Stacks the page rectangles from top to bottom at one scale and converts between content pixels
 * and page points. A layout is not changed once built; a new scale or view width needs a new one.
 * Page indexes count from 0 and are not checked here.
 */
#include "Screens/Viewer/Pdf/PdfLayout.h"

#include "Design/Theme.h"

namespace {

constexpr int sideMargin = Theme::Space::large;
constexpr int topMargin = Theme::Space::card;
// Keeps the scale positive in a view narrower than its margins.
constexpr double leastFittedScale = 0.05;

double widest(const QList<QSizeF> &pageSizes)
{
    // The list must not be empty.
    return std::ranges::max(pageSizes, {}, &QSizeF::width).width();
}

} // namespace

PdfLayout::PdfLayout(const QList<QSizeF> &pageSizes, double scale, int viewWidth) : m_scale(scale)
{
    const int width = std::max(viewWidth, qRound(widest(pageSizes) * scale) + 2 * sideMargin);
    int y = 0;
    for (const QSizeF &points : pageSizes) {
        const QSize size = (points * scale).toSize().expandedTo({1, 1});
        m_pages.append(QRect(QPoint((width - size.width()) / 2, y + topMargin), size));
        y += size.height() + 2 * topMargin;
    }
    m_contentSize = {width, y};
}

double PdfLayout::scaleToFit(const QList<QSizeF> &pageSizes, int viewWidth)
{
    return std::max((viewWidth - 2 * sideMargin) / widest(pageSizes), leastFittedScale);
}

int PdfLayout::topOf(int page) const
{
    return pageRect(page).top() - topMargin;
}

int PdfLayout::pageAt(int y) const
{
    // A page's band starts `topMargin` above its paper, so `pageAt(topOf(page))` gives the same
    // page. Heights above the first page count as page 0.
    const auto next = std::ranges::upper_bound(m_pages, y + topMargin, {}, &QRect::top);
    return std::max(0, int(next - m_pages.begin()) - 1);
}

QRectF PdfLayout::fromPage(int page, const QRectF &box) const
{
    return {pageRect(page).topLeft() + box.topLeft() * m_scale, box.size() * m_scale};
}

QPointF PdfLayout::toPage(int page, QPointF point) const
{
    return (point - pageRect(page).topLeft()) / m_scale;
}
