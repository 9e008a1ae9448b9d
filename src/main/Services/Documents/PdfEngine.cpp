#include "Services/Documents/PdfEngine.h"

#include "Core/Phrase.h"
#include "Domain/ServiceFailure.h"
#include "Platform/Plugin.h"

#include <QFileInfo>

std::unique_ptr<PdfDocument> openPdf(const QString &path)
{
    // Opening a pipe would block for ever.
    auto document = QFileInfo(path).isFile() ? loadPlugin<PdfEngine>(u"Pdf"_s).open(path) : nullptr;
    if (!document)
        throw unopenablePdf(path);
    return document;
}

ServiceFailure unopenablePdf(const QString &path)
{
    return ServiceFailure(text("无法打开 PDF 文件：%1", "Could not open PDF: %1").arg(QFileInfo(path).fileName()));
}
