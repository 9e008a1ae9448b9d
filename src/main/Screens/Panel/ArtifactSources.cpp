/*
 * Fetches what a tab refers to and returns it as a function that words the document on demand.
 * `fetchArtifactSource` picks the request by kind, and a `sourceOf` overload wraps the record in a
 * closure. Titles, badges and placeholders are worded inside that closure, so a change of language
 * needs no second fetch.
 */
#include "Screens/Panel/ArtifactSources.h"

#include "Core/Phrase.h"
#include "Core/TextRules.h"
#include "Domain/Knowledge.h"
#include "Domain/Resume.h"
#include "Domain/ServiceFailure.h"
#include "Services/DesktopAPI/CareerMemoryData.h"
#include "Session/SharedState.h"

namespace {

/// In asterisks, because the document page takes single underscores literally.
QString contentOr(const QString &content, const Phrase &placeholder)
{
    // Blank content gives, for instance, "*This document is empty.*"; other content is trimmed.
    return isBlank(content) ? u"*%1*"_s.arg(placeholder()) : trimmed(content);
}

// The record is moved into the closure, which may be called long after the fetch has ended.
ArtifactSource sourceOf(Resume resume)
{
    return [resume = std::move(resume)] {
        const Phrase placeholder = text("该简历暂无正文内容", "This resume has no content yet.");
        return DesktopDocumentSource::markdown(
            resume.title, contentOr(resume.content, placeholder), text("简历", "Resume")());
    };
}

ArtifactSource sourceOf(KnowledgeDoc document)
{
    return [document = std::move(document)] {
        const Phrase placeholder = text("该文档暂无内容", "This document is empty.");
        // The user's category is shown as it is; the source's name takes its place when there is
        // none.
        const QString subtitle = document.category.isEmpty() ? text("知识库", "Knowledge")() : document.category;
        return DesktopDocumentSource::markdown(document.title, contentOr(document.content, placeholder), subtitle);
    };
}

ArtifactSource sourceOf(CareerMemoryData memory)
{
    return [memory = std::move(memory)] {
        const Phrase placeholder =
            text("尚未生成工作回忆录，可在资料库中整理经历。", "No Career Memory yet. Add your experience in Library.");
        const QString title = text("工作回忆录", "Career Memory")();
        // Version 3 reads "v3". Below 1 there is no version to name, so the title is repeated.
        const QString subtitle = memory.version >= 1 ? u"v%1"_s.arg(memory.version) : title;
        return DesktopDocumentSource::markdown(title, contentOr(memory.markdown, placeholder), subtitle);
    };
}

// Wraps a source that needs no wording, and returns the same one on each call.
ArtifactSource as(DesktopDocumentSource source)
{
    return [source = std::move(source)] { return source; };
}

ArtifactSource sourceAmong(const QList<UploadedDocument> &uploads, const QString &id)
{
    const auto found = std::ranges::find(uploads, id, &UploadedDocument::id);
    // Throwing here fails the awaiting fetch, so a deleted upload is reported in the same way as a
    // failed request.
    if (found == uploads.end())
        throw ServiceFailure(text("找不到该上传文件，可能已被删除。", "Uploaded file not found."));
    return as(DesktopDocumentSource::remoteUploaded(*found));
}

} // namespace

// `kind` is taken by value because the coroutine suspends and a reference could dangle by then.
// `shared` is a plain pointer and must outlive the task.
Task<ArtifactSource> fetchArtifactSource(RightArtifactKind kind, SharedState *shared)
{
    const QuorvantaRepository &repository = shared->api.repository;
    switch (kind.type) {
    case RightArtifactKind::Type::resume:
        co_return sourceOf(co_await repository.resume(kind.id));
    case RightArtifactKind::Type::knowledgeDoc:
        co_return sourceOf(co_await repository.knowledgeDoc(kind.id));
    case RightArtifactKind::Type::uploadedFile:
        co_return sourceAmong(co_await repository.documents(shared->userID.value()), kind.id);
    case RightArtifactKind::Type::careerMemory:
        co_return sourceOf(co_await shared->api.careerMemory());
    // The remaining kinds must carry their own source, since `value()` throws on an empty
    // optional. A blank tab must not get here.
    default:
        co_return as(kind.source.value());
    }
}
