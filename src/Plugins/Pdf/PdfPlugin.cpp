/*
 * Opens a PDF with Qt's engine and hands out a document only once it has loaded without error, so
 * page counts and texts are asked only of a loaded file.
 */
#include "Platform/Plugin.h"
#include "Services/Documents/PdfEngine.h"

#include <QPdfDocument>
#include <QPdfSelection>

namespace {

class QtPdfDocument final : public PdfDocument {
public:
    QPdfDocument::Error load(const QString &path) { return m_document.load(path); }

    int pageCount() const override { return m_document.pageCount(); }
    QString pageText(int page) override { return m_document.getAllText(page).text(); }

private:
    // Has no Qt parent, so it lives and dies with the object around it.
    QPdfDocument m_document{nullptr};
};

class QtPdfEngine final : public PdfEngine {
public:
    std::variant<std::unique_ptr<PdfDocument>, PdfOpenError> open(const QString &path) override
    {
        auto document = std::make_unique<QtPdfDocument>();
        switch (document->load(path)) {
        case QPdfDocument::Error::None:
            return document;
        case QPdfDocument::Error::IncorrectPassword:
        case QPdfDocument::Error::UnsupportedSecurityScheme:
            return PdfOpenError::locked;
        // A file that does not exist ends here too, not just a damaged one.
        default:
            return PdfOpenError::unreadable;
        }
    }
};

} // namespace

QUORVANTA_PLUGIN(PdfEngine, QtPdfEngine)
