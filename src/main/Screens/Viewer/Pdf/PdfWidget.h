#pragma once

#include "Core/Observation.h"
#include "Screens/Viewer/Pdf/PdfLayout.h"
#include "Screens/Viewer/Pdf/PdfPageCache.h"
#include "Screens/Viewer/Pdf/PdfSelection.h"

#include <QAbstractScrollArea>

class PDFReaderController;

/// Scrolls through the pages of one document, and paints them with the controller's matches and the user's selection.
class PdfWidget final : public QAbstractScrollArea {
public:
    PdfWidget(PDFReaderController &controller, const std::shared_ptr<PdfFile> &file);

    /// Lays the pages out for the controller's scale, keeping the same place in sight.
    void arrangePages();
    /// Gives screen readers the words of a page, once it is drawn.
    void describePage(int page);
    /// Whether every page in sight is drawn at its present size.
    bool isDrawn() const;

private:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

    QRect visibleArea() const;
    QList<int> visiblePages() const;
    int mostVisiblePage() const;
    PdfSelection::Spot spotAt(QPointF viewPoint) const;
    std::optional<PdfLink> linkAt(QPointF viewPoint) const;
    void follow(const PdfLink &link);
    /// Moves without changing the controller's current page.
    void jumpTo(QPoint position);
    void showCurrentPage();
    Task<> showActiveMatch();
    Task<> readOut(int page);
    void pagesChanged();

    PdfPageCache::Wish wishFor(int page) const;
    void paintPage(QPainter &painter, int page) const;
    void paintBoxes(QPainter &painter, int page, const PdfBoxes &boxes, const QColor &color) const;

    PDFReaderController &m_controller;
    const std::shared_ptr<PdfFile> m_file;
    PdfLayout m_layout;
    PdfPageCache m_pages;
    PdfSelection m_selection;
    bool m_isJumping = false;
    /// The page to describe once its picture is there.
    std::optional<int> m_undescribedPage;
    /// Followed if the button is let go over it.
    std::optional<PdfLink> m_pressedLink;
    Subscription m_pageRequests, m_matchRequests;
    TaskSlot m_reveal, m_description;
};
