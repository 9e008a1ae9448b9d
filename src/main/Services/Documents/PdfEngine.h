#pragma once

#include <QImage>
#include <QString>

#include <memory>

class ServiceFailure;

/// A stretch of one page's text, in UTF-16 units.
struct PdfRange {
    int pageIndex = 0;
    int location = 0;
    int length = 0;

    bool operator==(const PdfRange &) const = default;
};

/// The rectangles that cover a stretch of text.
using PdfBoxes = QList<QRectF>;

/// An open PDF, for one thread at a time. Pages count from 0, and are measured in points from their top left corner.
class PdfDocument {
public:
    virtual ~PdfDocument() = default;

    virtual int pageCount() const = 0;

    /// Empty for a page without text, such as a scanned image.
    virtual QString pageText(int page) = 0;

    virtual QSizeF pageSize(int page) const = 0;
    /// The page on white paper.
    virtual QImage render(int page, QSize pixels) = 0;
    /// A range that runs past the end of its page is cut there.
    virtual PdfBoxes boxesOf(PdfRange range) = 0;
    /// The place in the page's text that lies nearest to `point`.
    virtual int locationNear(int page, QPointF point) = 0;
};

/// What the PDF plug-in offers. The engine is large, so it is loaded when the first PDF is opened.
class PdfEngine {
public:
    virtual ~PdfEngine() = default;

    /// Null for a file that is damaged or locked.
    virtual std::unique_ptr<PdfDocument> open(const QString &path) = 0;
};

/// Opens a PDF on the calling thread, which it blocks. Fails with a message for the user.
std::unique_ptr<PdfDocument> openPdf(const QString &path);

ServiceFailure unopenablePdf(const QString &path);
