/*
 * Saves the attached files to the library, either directly, as uploads and knowledge documents, or
 * through the service's AI, which writes documents from their texts. Both public methods go
 * through start() and run(), which allow one run at a time, reset the banners and turn a thrown
 * Failure into the error message. Each run works on a snapshot of the attachments, detaches what
 * was stored and then calls announce().
 */
#include "Screens/Chat/Composer/Attachments/LibraryStore.h"

#include "Core/Activity.h"
#include "Core/FileNames.h"
#include "Core/TaskAdapters.h"
#include "Domain/Knowledge.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/Chat/State/ChatState.h"
#include "Services/DesktopAPI/DesktopAPI.h"
#include "Services/DesktopAPI/OrganizeContext.h"
#include "Services/LocalContext/OriginalUploads.h"
#include "Session/Workspace.h"

namespace {

// Builds a Markdown document: a heading, a quoted source line, then the text. All the values go
// into a single arg() call, so a "%1" inside a file's content is left as it is.
KnowledgeInput knowledgeOf(const DesktopContextFilePayload &file)
{
    const QString title = fileStem(file.filename);
    const QString sourceLabel = text("> 来源文件：", "> Source file: ")();
    return {
        .title = title,
        .content = u"# %1\n\n%2`%3`\n\n%4"_s.arg(title, sourceLabel, file.relativePath, file.content),
        .category = u"imported"_s,
    };
}

Phrase savedNotice(qsizetype documents, qsizetype uploads)
{
    // Without uploads an empty phrase fills the second place, so two documents read "2 knowledge
    // doc(s)." and one upload adds ", 1 file(s)".
    const Phrase files = uploads > 0 ? text("、%1 份上传文件", ", %1 file(s)").arg(uploads) : Phrase();
    return text("已存入资料库：%1 篇知识库文档%2。", "Saved to Library: %1 knowledge doc(s)%2.").arg(documents, files);
}

Phrase organizedNotice(const OrganizeContextResult &result)
{
    const Phrase memory =
        result.careerMemoryUpdated ? text("并同步更新了工作回忆录", " & updated Career Memory") : Phrase();
    return text("AI 已整理生成 %1 篇知识库文档%2。", "AI organized %1 knowledge doc(s)%2.")
        .arg(result.createdDocs.size(), memory);
}

} // namespace

void LibraryStore::storeAttachedFilesDirectly()
{
    if (m_chat.attachments.hasLocalFiles())
        start(storeDirectly(m_chat.user->userID));
}

void LibraryStore::organizeAttachedFilesToLibrary()
{
    // Needs extracted texts, as those are what the service is sent; a file attached without text
    // is not enough.
    if (!m_chat.attachments.attachedDesktopFiles.value().isEmpty())
        start(organize());
}

void LibraryStore::start(Task<> store)
{
    // A request made during a run is dropped; it neither queues nor replaces the running one.
    if (!storingToLibrary.value())
        m_run.start(run(std::move(store)));
}

Task<> LibraryStore::run(Task<> store)
{
    const BusyScope busy(storingToLibrary);
    m_chat.notices.storeNoticeMessage = Phrase();
    m_chat.notices.lastStoredFolderID = std::nullopt;
    // Failures end here as the error message, so the status below is cleared after a failed run as
    // well.
    co_await reportingTo(m_chat.notices.errorMessage, std::move(store));
    storeStatusMessage = Phrase();
}

Task<> LibraryStore::storeDirectly(QString ownerID)
{
    // The user can attach or remove files during the waits, so everything below counts and
    // detaches from this copy.
    const ChatAttachments::Snapshot attached = m_chat.attachments.snapshot();
    storeStatusMessage = text("正在保存文件到资料库…", "Saving files to Library…");

    const QStringList uploaded = co_await uploadOriginals(attached.localURLs, ownerID);
    QList<DesktopContextFilePayload> saved;
    std::optional<QString> firstDocumentID;
    for (const DesktopContextFilePayload &file : attached.files) {
        // A failed save gives an empty result, and the loop goes on to the next file.
        if (const auto document = co_await attempt(m_chat.app.api.repository.saveKnowledge(knowledgeOf(file), {}))) {
            saved.append(file);
            firstDocumentID = firstDocumentID.value_or(document->id);
        }
    }

    // Originals and texts count separately, so a document with text is two items. With 3 originals
    // and 2 texts, of which 2 and 2 succeed, stored is 4 and failed is 1.
    const qsizetype stored = uploaded.size() + saved.size();
    const qsizetype failed = attached.localURLs.size() + attached.files.size() - stored;
    // Thrown before detach(), so everything stays attached for another try.
    if (stored == 0) {
        throw Failure(text(
            "保存失败（共 %1 项），请检查网络连接后重试。", "Could not save %1 item(s). Please check your connection.")
                .arg(failed));
    }
    m_chat.attachments.detach(uploaded, saved);
    announce(savedNotice(saved.size(), uploaded.size()), firstDocumentID);
    // Comes after the announcement, so a partial success shows both the saved notice and the
    // error.
    if (failed > 0) {
        throw Failure(text(
            "有 %1 项保存失败，已保留在输入框中以便重试。", "%1 item(s) failed to save and remain attached for retry.")
                .arg(failed));
    }
}

Task<QStringList> LibraryStore::uploadOriginals(QStringList paths, QString ownerID)
{
    // Taken before the call below moves the list away, as the progress callback still needs the
    // total.
    const qsizetype count = paths.size();
    co_return co_await uploadOriginalFiles(
        m_chat.app.api.repository, std::move(paths), std::move(ownerID), [this, count](qsizetype number) {
            storeStatusMessage = text("正在上传原文件 (%1/%2)…", "Uploading (%1/%2)…").arg(number, count);
        });
}

Task<> LibraryStore::organize()
{
    const ChatAttachments::Snapshot attached = m_chat.attachments.snapshot();
    const OrganizeContextInput input{
        .sourceName = m_chat.attachments.sourceName(),
        .files = attached.files.mid(0, mostLocalFiles),
        .language = DesktopL10n::currentCode(),
    };
    storeStatusMessage = text("正在用 AI 整理 %1 份资料入库…", "Organizing %1 files with AI…").arg(input.files.size());

    const std::optional<OrganizeContextResult> result =
        co_await readOrganizeOutcome(m_chat.app.api.organizeDesktopContext(input),
            [this](const QString &progress) { storeStatusMessage = verbatim(progress); });
    // Without a result nothing is detached or announced, and the attachments stay in the composer.
    if (!result) {
        throw Failure(
            text("整理完成但未收到摘要，请前往资料库确认。", "Organize finished without a summary. Check Library."));
    }
    m_chat.attachments.detach(attached.localURLs, attached.files);
    announce(organizedNotice(*result), result->folder.id);
}

// The ID kept is that of the first saved document after a direct store, and that of the result's
// folder after organizing.
void LibraryStore::announce(const Phrase &notice, const std::optional<QString> &documentID)
{
    m_chat.app.notifyLibraryChanged();
    m_chat.notices.lastStoredFolderID = documentID;
    m_chat.notices.storeNoticeMessage = notice;
}
