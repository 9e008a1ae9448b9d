#include "QtPdfPages.h"

#include "PageFrames.h"
#include "PdfSource.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>

#include <algorithm>
#include <future>
#include <optional>

namespace {

QPointF nearestPointIn(const QRectF &box, QPointF point)
{
    return {std::clamp(point.x(), box.left(), box.right()), std::clamp(point.y(), box.top(), box.bottom())};
}

/// The line that the point is level with counts for more than a word that is nearer, but above or below.
QRectF nearestText(const PdfBoxes &boxes, QPointF point)
{
    constexpr double verticalWeight = 20;
    const auto offset = [&point](const QRectF &box) { return nearestPointIn(box, point) - point; };
    const auto rise = [&](const QRectF &box) { return std::abs(offset(box).y()); };
    point.setY(std::ranges::min(boxes, {}, rise).center().y());
    return std::ranges::min(
        boxes, {}, [&](const QRectF &box) { return std::abs(offset(box).x()) + verticalWeight * rise(box); });
}

bool liesFlat(const PdfBoxes &boxes)
{
    double excessWidth = 0;
    for (const QRectF &box : boxes)
        excessWidth += box.width() - box.height();
    return excessWidth >= 0;
}

PdfBoxes boxesIn(const QPdfSelection &selection, const QTransform &transform)
{
    PdfBoxes boxes;
    for (const QPolygonF &outline : selection.bounds())
        boxes.append(transform.mapRect(outline.boundingRect()));
    return boxes;
}

class QtPdfDocument final : public PdfDocument {
public:
    explicit QtPdfDocument(const QString &path) : m_source(path)
    {
        // The other parser reads the file while the engine opens it and draws the first page, which is what the
        // user waits for; the links of that page are asked for next.
        m_reading =
            std::async(std::launch::async, [path, bytes = m_source.bytes()] { return readFilePages(path, bytes); });
    }

    PdfHelper::Opening load(const QString &path)
    {
        switch (m_source.load(m_document, path)) {
        case QPdfDocument::Error::None:
            return PdfHelper::Opening::opened;
        case QPdfDocument::Error::IncorrectPassword:
        case QPdfDocument::Error::UnsupportedSecurityScheme:
            return PdfHelper::Opening::locked;
        default:
            return PdfHelper::Opening::damaged;
        }
    }

    int pageCount() const override { return m_document.pageCount(); }
    QString pageText(int page) override { return wholePage(page).text(); }
    QSizeF pageSize(int page) const override { return m_document.pagePointSize(page); }

    QImage render(int page, QSize pixels) override
    {
        QPdfDocumentRenderOptions options;
        options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
        QImage paper(pixels, QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter(&paper).drawImage(0, 0, m_document.render(page, pixels, options));
        return paper;
    }

    PdfBoxes boxesOf(PdfRange range) override
    {
        const int length = std::min(range.length, int(pageText(range.pageIndex).size()) - range.location);
        if (length <= 0)
            return {};
        return boxesIn(
            m_document.getSelectionAtIndex(range.pageIndex, range.location, length), toDrawnPage(range.pageIndex));
    }

    // The engine only finds characters right under a point, and only tells the range between two of them.
    int locationNear(int page, QPointF drawnPoint) override
    {
        // Lines are looked for where they lie flat: on a turned page that is either before the turn or after it.
        const QTransform toDrawn = toDrawnPage(page);
        const QTransform toFlat = liesFlat(boxesIn(wholePage(page), {})) ? QTransform() : toDrawn;
        const QTransform fromFlat = toFlat.inverted();
        const PdfBoxes boxes = boxesIn(wholePage(page), toFlat);
        if (boxes.isEmpty())
            return 0;

        const QPointF point = toFlat.map(toDrawn.inverted().map(drawnPoint));
        const QRectF nearest = nearestText(boxes, point);
        const QPointF start(boxes.first().left(), boxes.first().center().y());
        const QPointF end(nearestPointIn(nearest, point).x(), nearest.center().y());
        const QPdfSelection leadingText = m_document.getSelection(page, fromFlat.map(start), fromFlat.map(end));
        if (!leadingText.isValid())
            return 0;
        return toFlat.isIdentity() ? leadingText.endIndex() : nearerEdge(page, leadingText.endIndex(), end, toFlat);
    }

    QList<PdfLink> links(int page) override
    {
        QList<PdfLink> links = filePages().value(page).links;
        const QTransform fromDrawn = toDrawnPage(page).inverted();
        for (PdfLink &link : links)
            link.words = wordsIn(page, fromDrawn.mapRect(link.area));
        return links;
    }

private:
    /// The engine finds text only between two characters, so each line that crosses the area is asked for its part.
    QString wordsIn(int page, const QRectF &area)
    {
        QStringList lines;
        for (const QRectF &line : boxesIn(wholePage(page), {})) {
            const QRectF part = line & area;
            if (part.isEmpty())
                continue;
            const double middle = part.center().y();
            const QPdfSelection words =
                m_document.getSelection(page, {part.left() + 0.5, middle}, {part.right() - 0.5, middle});
            if (words.isValid())
                lines.append(words.text());
        }
        return lines.join(u' ');
    }

    /// The engine rounds to a character's left or right edge, so on a line that runs up or down it may be one off.
    int nearerEdge(int page, int location, QPointF point, const QTransform &toFlat)
    {
        const auto character = [&](int at) {
            return boxesIn(m_document.getSelectionAtIndex(page, at, 1), toFlat).value(0);
        };
        if (const QRectF before = character(location - 1); before.isValid() && point.x() < before.center().x())
            return location - 1;
        const QRectF after = character(location);
        return after.isValid() && point.x() > after.center().x() ? location + 1 : location;
    }

    /// What the engine does not tell is read on first use, since drawing and searching do without it.
    const QList<FilePage> &filePages()
    {
        if (!m_filePages) {
            m_filePages = m_reading.get();
            if (m_filePages->size() != pageCount())
                m_filePages->clear();
        }
        return *m_filePages;
    }

    QTransform toDrawnPage(int page)
    {
        return page < filePages().size() ? filePages().at(page).frame.toDrawnPage() : QTransform();
    }

    /// The engine parses a page anew for every question, and questions come page by page.
    const QPdfSelection &wholePage(int page)
    {
        if (!m_lastPage || m_lastPage->first != page)
            m_lastPage.emplace(page, m_document.getAllText(page));
        return m_lastPage->second;
    }

    PdfSource m_source;
    QPdfDocument m_document{nullptr};
    std::future<QList<FilePage>> m_reading;
    std::optional<QList<FilePage>> m_filePages;
    std::optional<std::pair<int, QPdfSelection>> m_lastPage;
};

} // namespace

std::pair<PdfHelper::Opening, std::unique_ptr<PdfDocument>> openQtPdf(const QString &path)
{
    auto document = std::make_unique<QtPdfDocument>(path);
    const PdfHelper::Opening opening = document->load(path);
    return {opening, opening == PdfHelper::Opening::opened ? std::move(document) : nullptr};
}
