/*
 * Picks one of three ways by extension. Kinds with a text reader are extracted, and their errors
 * become a failure phrase; other kinds that are not text give an empty result; the rest are
 * checked for binary content and then read as plain text, where an error reaches the caller.
 */
#include "Services/Documents/PreviewText.h"

#include "Core/Phrase.h"
#include "Core/Worker.h"
#include "Platform/Files.h"
#include "Services/Documents/DesktopTextExtractor.h"
#include "Services/Documents/Formats/PlainText.h"
#include "Services/Documents/PreviewRenderFormat.h"

namespace {

constexpr TextLimit wholeTextLimit{.maxChars = 512'000};
/// Enough to tell an archive or a program from text.
constexpr qint64 sniffedBytes = 8 << 10;

/// The extractor would take presentations and spreadsheets for plain text.
bool hasTextReader(const QString &fileExtension)
{
    // The comparison is exact, so the extension must come in lower case and without a dot.
    return QStringList{"pdf", "docx", "doc", "rtf"}.contains(fileExtension);
}

} // namespace

Task<PreviewText> readPreviewText(QString path, QString fileExtension)
{
    using DesktopTextExtractor::extractText;
    if (hasTextReader(fileExtension)) {
        try {
            co_return PreviewText{.text = co_await extractText(path, contextTextLimit, fileExtension)};
        } catch (const std::exception &failure) {
            co_return PreviewText{.failure = phraseOf(failure)};
        }
    }

    const PreviewRenderFormat format = detectPreviewFormat(fileExtension);
    using enum PreviewRenderFormat;
    if (format == pdf || format == office || format == image || format == audio)
        co_return PreviewText();
    // Only the first 8192 bytes are read for this, before the costlier extraction.
    if (co_await onWorker([path] { return isBinary(readFile(path, sniffedBytes)); })) {
        // The `::` is needed: `using enum` above makes `text` an enumerator here, which hides the
        // function.
        co_return PreviewText{.failure = ::text("这不是文本文档，仍可用默认应用打开。",
                                  "It is not a text document. You can still open it with its default app.")};
    }
    co_return PreviewText{.text = co_await extractText(path, wholeTextLimit, fileExtension)};
}
