#pragma once

#include "Core/Failure.h"
#include "Core/Phrase.h"

#include <QImage>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class RefusedFile;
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

/// An area of a page that leads elsewhere: to a place in the document, or to an address.
struct PdfLink {
    QRectF area;
    /// Counts from 0; -1 for a link out of the document.
    int page = -1;
    /// On `page`, if the link names one.
    std::optional<QPointF> point;
    QUrl address;
    /// The text that it covers, which may show an address of its own.
    QString words;

    bool operator==(const PdfLink &) const = default;
};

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
    virtual QList<PdfLink> links(int page) = 0;
};

/// A PDF that takes more memory or time than the engine is allowed. The document is closed by then, and every later
/// question about it fails the same way.
class PdfTooLarge : public Failure {
public:
    using Failure::Failure;
};

/// Opens a PDF on the calling thread, which each question about it blocks. The engine runs in a helper program of its
/// own, so that a page which would take gigabytes or minutes ends only that. Fails with a message for the user.
std::unique_ptr<PdfDocument> openPdf(const QString &path);

/// What PdfTooLarge says.
Phrase pdfTooLarge();
ServiceFailure unopenablePdf(const QString &path);
RefusedFile lockedPdf(const QString &path);
