/*
 * Lets the user choose one resume, reads it on a worker, uploads it to the conversation and keeps
 * the answer as the pending resume attachment. pick() and post() run as one task in m_upload, so
 * abandon(), connected to the conversation's leaving signal, can stop the chain at whichever step
 * it has reached.
 */
#include "Screens/Chat/Composer/Attachments/ChatResumeUpload.h"

#include "Core/Activity.h"
#include "Core/FileNames.h"
#include "Core/TaskAdapters.h"
#include "Core/TextRules.h"
#include "Core/Worker.h"
#include "Platform/FileDialogs.h"
#include "Platform/Files.h"
#include "Screens/Chat/State/ChatState.h"
#include "Services/DesktopAPI/DesktopAPI.h"
#include "Services/LocalContext/DesktopDropHelper.h"
#include "Session/Workspace.h"

#include <QFileInfo>

namespace {

const QStringList resumeExtensions{"pdf", "docx", "md", "txt"};

QString resumeMimeType(const QString &path)
{
    return resumeExtensions.contains(lowerExtension(path)) ? DesktopDropHelper::mimeType(path) : u"text/plain"_s;
}

} // namespace

ChatResumeUpload::ChatResumeUpload(ChatState &chat)
    : m_chat(chat), m_leaving(chat.conversation.leaving.connect([this] { abandon(); }))
{}

void ChatResumeUpload::pickResumeFile()
{
    // The owner's ID is read here and passed by value, so that every later step uses the account
    // that started the pick. A user must be present.
    m_upload.start(pick(m_chat.user->userID));
}

void ChatResumeUpload::abandon()
{
    // Covers both stages: a running upload is cancelled, and the result of a finished one is
    // dropped.
    m_upload.cancel();
    m_chat.attachments.pendingResumeAttachment = std::nullopt;
}

Task<> ChatResumeUpload::pick(QString ownerID)
{
    const QStringList chosen = co_await fileDialogs().chooseFiles(
        {.confirmLabel = text("选择简历", "Attach Resume")(), .extensions = resumeExtensions});
    if (chosen.isEmpty())
        co_return;

    // Marked only once a file is chosen, so an open dialog does not count as uploading.
    const auto busy = m_chat.attachments.markUploading();
    // A file that cannot be read says why, as a refused upload does.
    co_await reportingTo(m_chat.notices.errorMessage, post(chosen.first(), ownerID));
}

Task<> ChatResumeUpload::post(QString path, QString ownerID)
{
    const QByteArray bytes = co_await onWorker([path] { return readFile(path); });
    // Comes after the read, so that an unreadable file does not leave a new conversation behind.
    const QString conversationID = co_await m_chat.conversation.ensureConversation(ownerID);
    m_chat.attachments.pendingResumeAttachment = co_await m_chat.app.api.repository.postChatResume(
        conversationID, newUUID(), bytes, QFileInfo(path).fileName(), resumeMimeType(path), ownerID);
}
