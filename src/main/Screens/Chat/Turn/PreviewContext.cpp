/*
 * Turns the open tab of the right panel into a context payload with a single file. Notes, career
 * memory and local files are sent as text, an uploaded file only as a hint that names its id. The
 * builders meet in singleFile, where empty content becomes no context, so a failed read needs no
 * error path of its own: it turns into empty text on the way there.
 */
#include "Screens/Chat/Turn/PreviewContext.h"

#include "Core/FileNames.h"
#include "Core/Phrase.h"
#include "Core/TextRules.h"
#include "Services/DesktopAPI/CareerMemoryData.h"
#include "Services/DesktopAPI/DesktopAPI.h"
#include "Services/Documents/DesktopTextExtractor.h"

#include <QFileInfo>

namespace {

using Context = std::optional<DesktopChatContextPayload>;

// Text extraction receives the whole limit, with the truncation notice; markdownFile uses only the
// number of characters.
constexpr TextLimit previewLimit{.maxChars = 28'000, .appendTruncationNotice = true};

Context singleFile(const QString &sourceName, const QString &name, const QString &type, const QString &content)
{
    if (content.isEmpty())
        return std::nullopt;
    return DesktopChatContextPayload{sourceName, {{name, name, type, content}}};
}

Context markdownFile(const QString &sourceName, const QString &title, const QString &markdown)
{
    // Trimming comes before the cut, so blank lines at the start do not use up the 28,000
    // characters.
    return singleFile(sourceName, title + u".md"_s, u"md"_s, firstCharacters(trimmed(markdown), previewLimit.maxChars));
}

/// The service has the file, so the model is only told where to look.
Context uploadedFileContext(const QString &id, const QString &title)
{
    // Both values go into one arg() call, which replaces them in a single pass. With chained
    // calls, a title containing "%1" or "%2" could be altered or take the other's place.
    const QString pointer = u"User is currently viewing uploaded document id=%1 title=%2. "
                            "Use get_document(document_id=\"%1\") to inspect its full content."_s.arg(id, title);
    return singleFile(text("当前右侧预览已上传文件", "Active Preview Uploaded File")(), title, u"txt"_s, pointer);
}

Task<Context> careerMemoryContext(DesktopAPI *api)
{
    // A failed request yields an empty record, hence empty markdown and no context.
    const CareerMemoryData memory = (co_await attempt(api->careerMemory())).value_or(CareerMemoryData{});
    co_return markdownFile(
        text("当前右侧预览：工作回忆录", "Active Preview: Career Memory")(), u"career-memory"_s, memory.markdown);
}

// The path is taken by value because it is read again after the co_await, when a caller's
// reference might be gone.
Task<Context> localFileContext(QString path)
{
    const std::optional<QString> content = co_await attempt(DesktopTextExtractor::extractText(path, previewLimit));
    // A file without an extension is labelled txt, so the payload still names a type.
    const QString extension = lowerExtension(path);
    co_return singleFile(text("当前右侧预览本地文件", "Active Preview Local File")(), QFileInfo(path).fileName(),
        extension.isEmpty() ? u"txt"_s : extension, trimmed(content.value_or(QString())));
}

Task<Context> documentContext(DesktopDocumentSource source)
{
    // The pointer leads into the coroutine's own copy of the source, which lives until the
    // coroutine ends.
    if (const auto *file = source.as<DesktopDocumentSource::LocalFile>())
        co_return co_await localFileContext(file->path);
    if (const auto *note = source.as<DesktopDocumentSource::Markdown>())
        co_return markdownFile(text("当前右侧预览文档", "Active Preview Document")(), note->title, note->content);
    co_return std::nullopt;
}

} // namespace

Task<Context> previewContextOf(RightArtifactTab tab, DesktopAPI *api)
{
    switch (tab.kind.type) {
    case RightArtifactKind::Type::uploadedFile:
        co_return uploadedFileContext(tab.kind.id, tab.title());
    case RightArtifactKind::Type::careerMemory:
        co_return co_await careerMemoryContext(api);
    case RightArtifactKind::Type::document:
        // The source is dereferenced without a test, so a tab of the document kind must carry one.
        co_return co_await documentContext(*tab.kind.source);
    default:
        co_return std::nullopt;
    }
}
