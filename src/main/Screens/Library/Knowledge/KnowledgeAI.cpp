// Documents written and rewritten by the service's AI, read as a stream of events.

#include "Core/Activity.h"
#include "Core/Json.h"
#include "Domain/AppError.h"
#include "Domain/StreamEvent.h"
#include "Networking/APIClient.h"
#include "Networking/ServiceReply.h"
#include "Screens/Library/Knowledge/KnowledgeModel.h"
#include "Screens/Library/LibraryModel.h"
#include "Session/Workspace.h"

namespace {

/// What a stream brought: its text, and the document that its "done" event stored, if that could be read.
struct Written {
    QString text;
    std::optional<KnowledgeDoc> document;
};

/// Reads until the stream's end; `onText` sees the whole text after each piece. The client ends the stream at the
/// first "done" and turns an "error" event into a failure.
Task<Written> readWritten(Stream<StreamEvent> events, std::function<void(const QString &)> onText = {})
{
    Written written;
    while (const std::optional<StreamEvent> event = co_await events.next()) {
        if (event->type == u"content") {
            if (const std::optional<QString> piece = event->data.value_or(nullptr).string()) {
                written.text += *piece;
                if (onText)
                    onText(written.text);
            }
        } else if (event->type == u"done" && event->data) {
            written.document = json::tryDecode<KnowledgeDoc>(json::encode(*event->data));
        }
    }
    co_return written;
}

/// What a failed stream tells the user: its own words, or `fallback` for an "error" event that had none.
Phrase failureOf(const std::exception &failure, const Phrase &fallback)
{
    const auto *refusal = dynamic_cast<const AppError *>(&failure);
    if (refusal && refusal->kind() == AppError::Kind::server && refusal->status() == HttpStatus::ok
        && refusal->message() == APIClient::unexplainedStreamFailure)
        return fallback;
    return phraseOf(failure);
}

} // namespace

void KnowledgeModel::openAICreate()
{
    aiTopic = QString();
    aiCreateError = Phrase();
    showAICreate = true;
}

void KnowledgeModel::runAICreate()
{
    if (canRunAICreate())
        m_page.runToTheEnd(create());
}

Task<> KnowledgeModel::create()
{
    const BusyScope streaming(aiStreaming);
    aiCreateError = Phrase();
    m_page.startAction();
    const OptionalID startFolder = currentParentID();
    const QuorvantaRepository &repository = m_page.app.api.repository;
    try {
        const Written written = co_await readWritten(repository.generateKnowledge(aiTopic));
        KnowledgeDoc result;
        if (const std::optional<KnowledgeDoc> &stored = written.document) {
            result = *stored;
            // Written while a folder was open, it belongs there, wherever the service put it.
            if (startFolder && stored->parentId != startFolder) {
                result = co_await repository.saveKnowledge({.title = stored->title,
                                                               .content = stored->content,
                                                               .category = stored->category,
                                                               .parentId = startFolder},
                    stored->id);
            }
        } else if (trimmed(written.text).isEmpty()) {
            throw Failure(text("未收到生成的文档内容，请重试。", "No generated content received. Please retry."));
        } else {
            result = co_await repository.saveKnowledge(
                {.title = aiTopic, .content = written.text, .category = u"ai"_s, .parentId = startFolder}, {});
        }
        if (currentParentID() == startFolder)
            folder.store.insert(result);
        selectDoc(result);
        m_page.app.notifyLibraryChanged();
        showAICreate = false;
        m_page.infoMessage = text("AI 文档已生成并保存。", "AI document created.");
    } catch (const std::exception &failure) {
        aiCreateError = failureOf(failure, text("文档生成失败，请稍后重试。", "Document generation failed."));
    }
}

void KnowledgeModel::runAIEdit()
{
    if (canRunAIEdit())
        m_page.runToTheEnd(edit());
}

Task<> KnowledgeModel::edit()
{
    // The document is fixed now: the user may open another while the stream runs, and its editor is not this one's.
    const OptionalID selected = draft.id;
    if (!selected)
        co_return;
    const QString &id = *selected;
    const auto isStillOpen = [this, id] { return draft.isOpen && draft.id.value() == id; };
    const BusyScope streaming(aiStreaming);
    m_page.startAction();
    const QuorvantaRepository &repository = m_page.app.api.repository;
    bool hasWrittenEditor = false;
    try {
        // Unsaved edits go first, so that the rewrite starts from what the user sees. The text that a failed rewrite
        // left behind is not such an edit.
        if (const std::optional<KnowledgeDoc> listed = openDocument()) {
            const bool isFragment = m_failedEdit && m_failedEdit->first == id && m_failedEdit->second == draft.content;
            const QString sentContent = isFragment ? listed->content : draft.content.value();
            if (draft.title.value() != listed->title || sentContent != listed->content) {
                folder.store.insert(co_await repository.saveKnowledge(
                    {.title = draft.title, .content = sentContent, .category = category, .parentId = m_openParentID},
                    id));
            }
        }
        m_failedEdit.reset();
        const Written written = co_await readWritten(
            repository.editKnowledge(id, aiInstruction), [this, isStillOpen, &hasWrittenEditor](const QString &text) {
                if (isStillOpen()) {
                    draft.content = text;
                    hasWrittenEditor = true;
                }
            });
        if (const std::optional<KnowledgeDoc> &stored = written.document) {
            folder.store.replace(*stored);
            if (isStillOpen()) {
                draft.title = stored->title;
                category = stored->category;
                draft.content = stored->content;
            }
        } else if (!written.text.isEmpty()) {
            folder.store.patch(id, [&](KnowledgeDoc &doc) { doc.content = written.text; });
        } else {
            throw Failure(text("AI 改写失败，请稍后重试。", "AI edit failed."));
        }
        aiInstruction = QString();
        m_page.app.notifyLibraryChanged();
        m_page.infoMessage = text("AI 改写已完成并同步。", "AI edit applied.");
    } catch (const std::exception &failure) {
        if (hasWrittenEditor && isStillOpen())
            m_failedEdit.emplace(id, draft.content);
        m_page.errorMessage = failureOf(failure, text("AI 改写失败，请稍后重试。", "AI edit failed."));
    }
}
