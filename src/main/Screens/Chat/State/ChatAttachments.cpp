#include "Screens/Chat/State/ChatAttachments.h"

#include "Core/Phrase.h"
#include "Screens/Chat/State/ChatNotices.h"

bool ChatAttachments::hasSendable() const
{
    return !attachedImages.value().isEmpty() || pendingResumeAttachment.value()
        || !attachedDesktopFiles.value().isEmpty();
}

QString ChatAttachments::sourceName() const
{
    const QString source = attachedDesktopSource;
    return source.isEmpty() ? text("桌面资料", "Desktop Files")() : source;
}

void ChatAttachments::replaceLocalFiles(const QString &source, const QList<DesktopContextFilePayload> &files)
{
    setLocalFiles({.source = source, .files = files});
    announceExcessFiles();
}

void ChatAttachments::announceExcessFiles()
{
    const qsizetype count = attachedDesktopFiles.value().size();
    if (count <= filesPerTurn)
        return;
    m_notices.infoMessage = text(
        "单次对话最多携带前 12 份文件内容（当前已附加 %1 份），如需全部整理请点击「存入资料库」或「AI 整理入库」。",
        "Chat messages include up to 12 files (%1 attached). Use Save to Library or AI Organize to store all of "
        "them.")
                                .arg(count)();
}

void ChatAttachments::clearAttachedLocalFiles()
{
    setLocalFiles({});
    m_notices.infoMessage = QString();
}

void ChatAttachments::clear()
{
    attachedImages = QList<PendingChatImage>();
    pendingResumeAttachment = std::nullopt;
    clearAttachedLocalFiles();
}

ChatAttachments::Snapshot ChatAttachments::snapshot() const
{
    return {attachedImages, pendingResumeAttachment.value(), attachedDesktopSource, attachedDesktopFiles,
        attachedLocalURLs, attachedFileURLByRelPath};
}

void ChatAttachments::restore(const Snapshot &earlier)
{
    if (attachedImages.value().isEmpty())
        attachedImages = earlier.images;
    if (!pendingResumeAttachment.value())
        pendingResumeAttachment = earlier.resume;
    if (attachedDesktopFiles.value().isEmpty() && attachedLocalURLs.value().isEmpty())
        setLocalFiles(earlier);
}

void ChatAttachments::setLocalFiles(const Snapshot &from)
{
    attachedDesktopSource = from.source;
    attachedDesktopFiles = from.files;
    attachedLocalURLs = from.localURLs;
    attachedFileURLByRelPath = from.fileURLByRelPath;
}
