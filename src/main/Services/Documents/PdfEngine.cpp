#include "Services/Documents/PdfEngine.h"

#include "Core/Phrase.h"
#include "Domain/ServiceFailure.h"
#include "Platform/Plugin.h"

#include <QFileInfo>

std::unique_ptr<PdfDocument> openPdf(const QString &path)
{
    // Opening a pipe would block for ever.
    const QFileInfo file(path);
    auto opened = file.isFile() ? loadPlugin<PdfEngine>(u"Pdf"_s).open(path) : PdfOpenError::unreadable;
    if (auto *document = std::get_if<std::unique_ptr<PdfDocument>>(&opened))
        return std::move(*document);

    const Phrase message = std::get<PdfOpenError>(opened) == PdfOpenError::locked
        ? text("PDF 已加密，请先解密后再读取：%1", "PDF is password-protected: %1")
        : text("无法打开 PDF 文件：%1", "Could not open PDF: %1");
    throw ServiceFailure(message.arg(file.fileName()));
}
