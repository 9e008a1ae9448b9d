/*
 * Maps a file extension to the way it is shown, and that way to a short label in both languages.
 */
#include "Services/Documents/PreviewRenderFormat.h"

#include <QRegularExpression>
#include <QStringList>

PreviewRenderFormat detectPreviewFormat(const QString &fileExtension)
{
    using Format = PreviewRenderFormat;
    static const std::pair<Format, QStringList> formats[] = {
        {Format::pdf, {"pdf"}},
        {Format::markdown, {"md", "markdown"}},
        {Format::office, {"docx", "doc", "rtf", "pptx", "ppt", "xlsx", "xls", "pages", "numbers", "key"}},
        {Format::image, {"png", "jpg", "jpeg", "webp", "heic", "gif", "bmp", "tiff"}},
        {Format::audio, {"m4a", "mp3", "wav", "aac", "ogg", "amr", "aiff", "aif", "webm"}},
        {Format::csv, {"csv"}},
        {Format::tsv, {"tsv"}},
        {Format::json, {"json"}},
    };
    static const QRegularExpression outerDots(uR"(^\.+|\.+$)"_s);

    // Dots go only from the ends: ".PDF" becomes "pdf", while "tar.gz" keeps its inner dot, stands
    // in no list and so is text. An empty extension ends as text too.
    const QString extension = fileExtension.toLower().remove(outerDots);
    // No extension stands in two lists, so their order does not matter. One added twice would go
    // to the earlier format.
    for (const auto &[format, extensions] : formats) {
        if (extensions.contains(extension))
            return format;
    }
    return Format::text;
}

Phrase badgeText(PreviewRenderFormat format)
{
    switch (format) {
    case PreviewRenderFormat::pdf:
        return text("PDF", "PDF");
    case PreviewRenderFormat::markdown:
        return text("Markdown", "Markdown");
    case PreviewRenderFormat::office:
        return text("Office", "Office");
    case PreviewRenderFormat::image:
        return text("图片", "Image");
    case PreviewRenderFormat::audio:
        return text("音频", "Audio");
    case PreviewRenderFormat::csv:
        return text("CSV", "CSV");
    case PreviewRenderFormat::tsv:
        return text("TSV", "TSV");
    case PreviewRenderFormat::json:
        return text("JSON", "JSON");
    case PreviewRenderFormat::text:
        return text("文本", "Text");
    }
    // Each format returns above. A new one needs its own case, since getting here is undefined
    // behaviour.
    Q_UNREACHABLE();
}
