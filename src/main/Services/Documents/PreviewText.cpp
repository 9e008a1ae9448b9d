#include "Services/Documents/PreviewText.h"

#include "Services/Documents/DesktopTextExtractor.h"
#include "Services/Documents/PreviewRenderFormat.h"

namespace {

constexpr TextLimit wholeTextLimit{.maxChars = 512'000};

/// The extractor would take presentations and spreadsheets for plain text.
bool hasTextReader(const QString &fileExtension)
{
    return QStringList{"pdf", "docx", "doc", "rtf"}.contains(fileExtension);
}

} // namespace

Task<QString> readPreviewText(QString path, QString fileExtension)
{
    using DesktopTextExtractor::extractText;
    using enum PreviewRenderFormat;
    if (hasTextReader(fileExtension))
        co_return (co_await attempt(extractText(path, contextTextLimit, fileExtension))).value_or(QString());

    const PreviewRenderFormat format = detectPreviewFormat(fileExtension);
    if (format == pdf || format == office || format == image || format == audio)
        co_return QString();
    co_return co_await extractText(path, wholeTextLimit, fileExtension);
}
