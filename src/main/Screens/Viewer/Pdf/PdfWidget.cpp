/*
 * Shows the pages of one PDF in a scroll area and handles its scrolling, links and selection.
 * `arrangePages` computes the layout, and painting draws what the cache holds and then tells it
 * what is wanted. As the cache fetches each part it asks for a repaint, which passes on fresh
 * wishes until they are met. The scroll bars hold the position, and scrolling by the user updates
 * the controller's current page. Jumps made by the code set `m_isJumping`, so that they leave that
 * page number to their caller.
 */
#include "Screens/Viewer/Pdf/PdfWidget.h"

#include "Design/EditMenu.h"
#include "Design/Links.h"
#include "Design/Theme.h"
#include "Screens/Viewer/Pdf/PDFReaderController.h"
#include "Services/Documents/PdfFile.h"

#include <QScopedValueRollback>
#include <QScrollBar>

namespace {

constexpr int lineStep = 36;
/// Text is covered a little beyond its glyphs.
constexpr QMarginsF highlightMargins(0.5, 1.5, 0.5, 1.5);
// Multiplied with the paper, which is white in both themes.
constexpr QRgb matchColor = 0xFFEB85;
constexpr QRgb activeMatchColor = 0xFFAB5E;
constexpr QRgb selectionColor = 0xF4D2C4;

// Content of 1000 in a view of 600 scrolls from 0 to 400. Content smaller than the view does not
// scroll.
void setRange(QScrollBar &bar, int content, int view)
{
    bar.setRange(0, std::max(0, content - view));
    bar.setPageStep(view);
    bar.setSingleStep(lineStep);
}

} // namespace

PdfWidget::PdfWidget(PDFReaderController &controller, const std::shared_ptr<PdfFile> &file)
    : m_controller(controller),
      m_file(file),
      m_pages(file, [this] { pagesChanged(); }),
      m_selection(file, [this] { viewport()->update(); }),
      m_pageRequests(controller.pageRequested.connect([this] { showCurrentPage(); })),
      m_matchRequests(controller.matchRequested.connect([this] { m_reveal.start(showActiveMatch()); }))
{
    setFrameShape(QFrame::NoFrame);
    // A bar that came and went would change the fitted scale, and with that the need for the bar.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lets the background behind the widget show between the pages.
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::IBeamCursor);
    // Without tracking, moves arrive only while a button is down, and the cursor could not change
    // over a link.
    viewport()->setMouseTracking(true);
}

// Lays the pages out for the current scale and width, keeping the same part of the document in
// view. It runs on show, on resize and on a change of scale.
void PdfWidget::arrangePages()
{
    // Without a size there is nothing to fit to. The show or resize event brings another call.
    if (!isVisible() || viewport()->size().isEmpty())
        return;
    // Read before the ranges change, since a shorter range can move the bars.
    const QRect before = visibleArea();
    const QSize view = viewport()->size();
    // Set before `scaleFactor` is read, which falls back on it when the user has chosen no scale.
    m_controller.fittedScale = PdfLayout::scaleToFit(m_file->pageSizes(), view.width());
    const PdfLayout old = std::exchange(m_layout, {m_file->pageSizes(), m_controller.scaleFactor(), view.width()});

    // New ranges can scroll the view by themselves, and that must not count as the user turning a
    // page.
    const QScopedValueRollback jumping(m_isJumping, true);
    setRange(*horizontalScrollBar(), m_layout.contentSize().width(), view.width());
    setRange(*verticalScrollBar(), m_layout.contentSize().height(), view.height());
    viewport()->update();
    // The first layout has no earlier position to keep, so it takes the page from the controller,
    // which may remember it from an earlier visit.
    if (old.isEmpty()) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->maximum() / 2);
        showCurrentPage();
        return;
    }
    const int page = old.pageAt(before.top());
    // The position is kept as a share of the page's height: 200 px down a page of 800 is 0.25, or
    // 300 px once the page is 1200 high.
    const double down = double(before.top() - old.topOf(page)) / old.pageRect(page).height();
    // Sideways it is the middle of the view that stays. With a view of 600 at 200 in content 1000
    // wide, the middle is at 0.5; in content 2000 wide the new left edge is 1000 - 300 = 700.
    const double across = (before.left() + view.width() / 2.0) / old.contentSize().width();
    jumpTo({qRound(across * m_layout.contentSize().width() - view.width() / 2.0),
        m_layout.topOf(page) + qRound(down * m_layout.pageRect(page).height())});
}

// Gives the text of a page, counted from 0, to screen readers. If its picture is not there yet,
// the page is noted and `pagesChanged` calls again when it is.
void PdfWidget::describePage(int page)
{
    // The engine answers one question at a time, and the page's picture is what the user waits for.
    m_undescribedPage.reset();
    if (page >= m_file->pageCount())
        return;
    if (m_pages.page(page).picture.isNull())
        m_undescribedPage = page;
    else
        m_description.start(readOut(page));
}

void PdfWidget::pagesChanged()
{
    viewport()->update();
    if (m_undescribedPage && !m_pages.page(*m_undescribedPage).picture.isNull())
        describePage(*m_undescribedPage);
}

Task<> PdfWidget::readOut(int page)
{
    // If the engine fails, the name becomes empty and does not keep the text of another page.
    const auto words = co_await attempt(m_file->ask([page](PdfDocument &pdf) { return pdf.pageText(page); }));
    setAccessibleName(words.value_or(QString()));
}

bool PdfWidget::isDrawn() const
{
    // Compares the wished sizes, so a page whose picture was cut down to the memory limit still
    // counts as drawn.
    const auto isSharp = [this](int page) { return m_pages.page(page).pixels == wishFor(page).pixels; };
    return !m_layout.isEmpty() && std::ranges::all_of(visiblePages(), isSharp);
}

// Moving about

QRect PdfWidget::visibleArea() const
{
    return {QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()), viewport()->size()};
}

QList<int> PdfWidget::visiblePages() const
{
    QList<int> pages;
    for (int page = m_layout.pageAt(visibleArea().top()); page <= m_layout.pageAt(visibleArea().bottom()); ++page)
        pages.append(page);
    return pages;
}

/// Small first and last pages never reach the middle of the view.
int PdfWidget::mostVisiblePage() const
{
    const QScrollBar &bar = *verticalScrollBar();
    // When the whole document fits, the bar is at both ends at once, and the first page is taken.
    if (bar.value() == bar.minimum())
        return 0;
    return bar.value() == bar.maximum() ? m_file->pageCount() - 1 : m_layout.pageAt(visibleArea().center().y());
}

void PdfWidget::jumpTo(QPoint position)
{
    // Puts back the earlier value and not false, so a jump from within `arrangePages` does not end
    // that method's own guard.
    const QScopedValueRollback jumping(m_isJumping, true);
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

void PdfWidget::showCurrentPage()
{
    // The controller's page counts from 1 and may exceed this file's count, so it is limited
    // before use.
    if (!m_layout.isEmpty())
        jumpTo({visibleArea().left(),
            m_layout.topOf(std::min(m_controller.currentPage.value(), m_file->pageCount()) - 1)});
}

Task<> PdfWidget::showActiveMatch()
{
    const std::optional<PdfRange> match = m_controller.activeMatch();
    // The matches may belong to a document other than the one this widget shows.
    if (!match || m_layout.isEmpty() || m_controller.document.value() != m_file)
        co_return;
    const PdfBoxes boxes =
        (co_await attempt(m_file->ask([match](PdfDocument &pdf) { return pdf.boxesOf(*match); }))).value_or(PdfBoxes());
    // Only the first box of the match is brought into sight. Without boxes the page's top left
    // corner is the target.
    const QRect target = m_layout.fromPage(match->pageIndex, boxes.value(0)).toAlignedRect();
    QRect area = visibleArea();
    // A match already in full view does not move the page.
    if (!area.contains(target)) {
        area.moveCenter(target.center());
        jumpTo(area.topLeft());
    }
    // Set by hand, because a jump does not update it and a match in view causes no scrolling at
    // all.
    m_controller.currentPage = match->pageIndex + 1;
}

void PdfWidget::resizeEvent(QResizeEvent *)
{
    arrangePages();
}

void PdfWidget::showEvent(QShowEvent *)
{
    arrangePages();
}

void PdfWidget::scrollContentsBy(int, int dy)
{
    // Sideways scrolling does not change the page, and jumps are left out because their callers
    // know the page they want.
    if (dy != 0 && !m_isJumping)
        m_controller.currentPage = mostVisiblePage() + 1;
    viewport()->update();
}

void PdfWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy))
        m_selection.copy();
    else if (event->matches(QKeySequence::SelectAll))
        m_selection.selectAll();
    else if (event->key() == Qt::Key_Home)
        verticalScrollBar()->triggerAction(QScrollBar::SliderToMinimum);
    else if (event->key() == Qt::Key_End)
        verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
    else
        QAbstractScrollArea::keyPressEvent(event);
}

// Selecting

PdfSelection::Spot PdfWidget::spotAt(QPointF viewPoint) const
{
    // From the view to the content, and then to the points of the nearest page. In a margin the
    // point lies outside that page.
    const QPointF point = viewPoint + visibleArea().topLeft();
    const int page = m_layout.pageAt(qRound(point.y()));
    return {page, m_layout.toPage(page, point)};
}

std::optional<PdfLink> PdfWidget::linkAt(QPointF viewPoint) const
{
    const PdfSelection::Spot spot = spotAt(viewPoint);
    // Links come with the page's first picture, so until then there are none to hit.
    for (const PdfLink &link : m_pages.page(spot.page).links) {
        if (link.area.contains(spot.point))
            return link;
    }
    return std::nullopt;
}

void PdfWidget::follow(const PdfLink &link)
{
    // A negative page marks a link that leads out of the document.
    if (link.page < 0) {
        followLink(link.address, link.words, this);
        return;
    }
    if (link.page >= m_file->pageCount())
        return;
    // Sets the page number and asks for the top of the page, so the finer jump to the point has to
    // come after it.
    m_controller.goToPage(link.page + 1);
    if (link.point) {
        const QPointF place = m_layout.fromPage(link.page, QRectF(*link.point, QSizeF())).topLeft();
        // Not above the top of the page, or the page before would come into view.
        jumpTo({visibleArea().left(), std::max(m_layout.topOf(link.page), qRound(place.y()))});
    }
}

void PdfWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A plain press on a link selects nothing and waits for the release. With a modifier held,
    // links are ignored so that selecting can start on one.
    m_pressedLink = event->modifiers() == Qt::NoModifier ? linkAt(event->position()) : std::nullopt;
    if (m_pressedLink)
        return;
    if (event->modifiers().testFlag(Qt::ShiftModifier))
        m_selection.extendTo(spotAt(event->position()));
    else
        m_selection.beginAt(spotAt(event->position()));
}

void PdfWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!event->buttons().testFlag(Qt::LeftButton)) {
        viewport()->setCursor(linkAt(event->position()) ? Qt::PointingHandCursor : Qt::IBeamCursor);
        return;
    }
    if (m_pressedLink)
        return;
    const int y = event->position().toPoint().y();
    // How far the pointer is outside the view: -10 at y = -10, 20 at y = 620 in a view 600 high,
    // and 0 inside. The further out, the faster it scrolls.
    const int beyondEdge = y - std::clamp(y, 0, viewport()->height());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + beyondEdge);
    // Comes after the scrolling, as `spotAt` depends on the position of the bars.
    m_selection.extendTo(spotAt(event->position()));
}

void PdfWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressedLink)
        return;
    // Followed only if the pointer is still on the same link, so dragging away from it cancels the
    // click.
    if (const std::optional<PdfLink> link = linkAt(event->position()); link == m_pressedLink)
        follow(*link);
    m_pressedLink.reset();
}

void PdfWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first press has already queued a selection step. This one comes after it in line and so
    // has the last word.
    if (event->button() == Qt::LeftButton)
        m_selection.selectWordAt(spotAt(event->position()));
}

void PdfWidget::contextMenuEvent(QContextMenuEvent *event)
{
    showCopyMenu(*this, event->globalPos(),
        {!m_selection.isEmpty(), [this] { m_selection.copy(); }, [this] { m_selection.selectAll(); }});
}

// Painting

PdfPageCache::Wish PdfWidget::wishFor(int page) const
{
    QList<PdfRange> matches = m_controller.matches;
    matches.removeIf([page](const PdfRange &match) { return match.pageIndex != page; });
    // The size is in device pixels: a page of 600 × 800 at a ratio of 2 asks for 1200 × 1600.
    return {page, m_layout.pageRect(page).size() * devicePixelRatioF(), matches, m_selection.rangeOn(page)};
}

void PdfWidget::paintEvent(QPaintEvent *)
{
    if (m_layout.isEmpty())
        return;
    QPainter painter(viewport());
    // From here on everything is drawn in content coordinates, like the layout's rectangles.
    painter.translate(-visibleArea().topLeft());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    const QList<int> pages = visiblePages();
    QList<PdfPageCache::Wish> wishes;
    for (const int page : pages) {
        paintPage(painter, page);
        wishes.append(wishFor(page));
    }
    // Neighbours come after the pages in sight, the next before the previous, so they are fetched
    // last and are ready when the user scrolls on.
    for (const int neighbour : {pages.last() + 1, pages.first() - 1}) {
        if (neighbour >= 0 && neighbour < m_file->pageCount())
            wishes.append(wishFor(neighbour));
    }
    // Passed on at each paint, so scrolling, zooming, searching and selecting need only ask for a
    // repaint.
    m_pages.want(std::move(wishes));
}

void PdfWidget::paintPage(QPainter &painter, int page) const
{
    const QRect paper = m_layout.pageRect(page);
    // May stem from an earlier wish. An old picture is stretched to the paper until the sharp one
    // arrives.
    const PdfPageCache::Page drawn = m_pages.page(page);
    painter.fillRect(paper.adjusted(-1, 0, 1, 3), Theme::cardShadow.resolve());
    painter.fillRect(paper.adjusted(-1, -1, 1, 1), Theme::border.resolve());
    if (drawn.picture.isNull())
        painter.fillRect(paper, Qt::white);
    else
        painter.drawImage(paper, drawn.picture);

    const std::optional<PdfRange> active = m_controller.activeMatch();
    // Goes by the matches stored with the boxes and not by the controller's, which may already be
    // newer.
    for (qsizetype index = 0; index < drawn.matches.size(); ++index)
        paintBoxes(
            painter, page, drawn.matchBoxes[index], drawn.matches[index] == active ? activeMatchColor : matchColor);
    paintBoxes(painter, page, drawn.selectionBoxes, selectionColor);
}

void PdfWidget::paintBoxes(QPainter &painter, int page, const PdfBoxes &boxes, const QColor &color) const
{
    // One region, so that boxes which overlap are not tinted twice.
    QRegion covered;
    for (const QRectF &box : boxes)
        covered += m_layout.fromPage(page, box + highlightMargins).toAlignedRect() & m_layout.pageRect(page);
    // Multiplying turns white paper into the tint and leaves black glyphs black, so the text stays
    // readable under it.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    for (const QRect &part : covered)
        painter.fillRect(part, color);
    // Put back, because the next page is painted with the same painter.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}
