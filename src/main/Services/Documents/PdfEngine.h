#pragma once

#include <QString>

#include <memory>
#include <variant>

/// An open PDF. It belongs to the thread that opened it; pages count from 0.
class PdfDocument {
public:
    virtual ~PdfDocument() = default;

    virtual int pageCount() const = 0;

    /// Empty for a page without text, such as a scanned image.
    virtual QString pageText(int page) = 0;
};

enum class PdfOpenError { unreadable, locked };

/// What the PDF plug-in offers. The engine is large, so it is loaded when the first PDF is opened.
class PdfEngine {
public:
    virtual ~PdfEngine() = default;

    virtual std::variant<std::unique_ptr<PdfDocument>, PdfOpenError> open(const QString &path) = 0;
};

/// Opens a PDF on the calling thread, which it blocks. Fails with a message for the user.
std::unique_ptr<PdfDocument> openPdf(const QString &path);
