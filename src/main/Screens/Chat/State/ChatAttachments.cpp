/*
 * Keeps what is attached to the next turn: images, a resume and local files. Local files are
 * spread over four properties (source, extracted texts, paths and the map from a text's relative
 * path to its file), which have to agree, so replacing, removing, clearing and restoring them goes
 * through one setter. A snapshot taken earlier can be restored without overwriting newer
 * attachments. Notices about too many files are written to the shared chat notices.
 */
#include "Screens/Chat/State/ChatAttachments.h"

#include "Core/Observation.h"
#include "Core/Phrase.h"
#include "Screens/Chat/State/ChatNotices.h"
#include "Services/Documents/DesktopDocumentSource.h"

bool ChatAttachments::hasSendable() const
{
    // A local file without extracted text does not count here, though it does in hasLocalFiles().
    return !attachedImages.value().isEmpty() || pendingResumeAttachment.value()
        || !attachedDesktopFiles.value().isEmpty();
}

bool ChatAttachments::hasLocalFiles() const
{
    return !attachedDesktopFiles.value().isEmpty() || !attachedLocalURLs.value().isEmpty();
}

QString ChatAttachments::sourceName() const
{
    const QString source = attachedDesktopSource;
    return source.isEmpty() ? text("桌面资料", "Desktop Files")() : source;
}

QStringList ChatAttachments::relativePaths() const
{
    QStringList paths;
    for (const DesktopContextFilePayload &file : attachedDesktopFiles.value())
        paths.append(file.relativePath);
    return paths;
}

bool ChatAttachments::wantsTextOf(const QString &path) const
{
    // The map is searched backwards, by file path: a path found among its values already has its
    // text.
    return attachedDesktopFiles.value().size() < mostLocalFiles && attachedLocalURLs.value().contains(path)
        && attachedFileURLByRelPath.value().keys(path).isEmpty();
}

DesktopDocumentSource ChatAttachments::previewSourceOf(const DesktopContextFilePayload &file) const
{
    // The recorded path wins. Otherwise an attached path matches if it equals the relative path or
    // ends in the file name after a slash: for "cv.pdf", "/docs/cv.pdf" matches but
    // "/docs/mycv.pdf" does not. Failing both, the extracted text is shown.
    if (const QString path = attachedFileURLByRelPath.value().value(file.relativePath); !path.isEmpty())
        return DesktopDocumentSource::localFile(path);
    for (const QString &path : attachedLocalURLs.value()) {
        if (path == file.relativePath || path.endsWith(u'/' + file.filename))
            return DesktopDocumentSource::localFile(path);
    }
    return DesktopDocumentSource::markdown(file.filename, file.content, file.relativePath);
}

void ChatAttachments::attachLocalFiles(const QStringList &paths)
{
    // Earlier paths come first and survive both steps: with 28 attached and 5 new ones, the last 3
    // are dropped.
    QStringList all = attachedLocalURLs.value() + paths;
    all.removeDuplicates();
    attachedLocalURLs = all.mid(0, mostLocalFiles);
}

void ChatAttachments::attachText(const DesktopContextFilePayload &file, const QString &path)
{
    // The path is recorded before the text is listed, so code reacting to the new text can already
    // look up its file.
    modify(attachedFileURLByRelPath, [&](auto &paths) { paths.insert(file.relativePath, path); });
    modify(attachedDesktopFiles, [&](auto &files) { files.append(file); });
}

void ChatAttachments::removeImage(const PendingChatImage &image)
{
    modify(attachedImages, [&](auto &images) { images.removeAll(image); });
}

void ChatAttachments::removeAttachedDesktopFile(const DesktopContextFilePayload &file)
{
    // A text without a recorded path passes its relative path instead, which removes a local file
    // only if the two are equal.
    detach({attachedFileURLByRelPath.value().value(file.relativePath, file.relativePath)}, {file});
}

void ChatAttachments::detach(const QStringList &paths, const QList<DesktopContextFilePayload> &files)
{
    Snapshot left = snapshot();
    left.localURLs.removeIf([&](const QString &path) { return paths.contains(path); });
    for (const DesktopContextFilePayload &file : files) {
        // The path entry goes only if the text was really attached.
        if (left.files.removeAll(file) > 0)
            left.fileURLByRelPath.remove(file.relativePath);
    }
    setLocalFiles(left);

    if (!hasLocalFiles())
        attachedDesktopSource = QString();
    // Going from 13 texts to 12 clears the notice; going from 14 to 13 renews its count, but only
    // if one is still showing, so a dismissed notice does not come back.
    if (left.files.size() <= filesPerTurn)
        m_notices.infoMessage = Phrase();
    else if (!m_notices.infoMessage.value().isEmpty())
        announceExcessFiles();
}

void ChatAttachments::replaceLocalFiles(const QString &source, const QList<DesktopContextFilePayload> &files)
{
    // Paths and map are left out and so become empty; previews of these files then show the
    // extracted text.
    setLocalFiles({.source = source, .files = files});
    announceExcessFiles();
}

void ChatAttachments::announceExcessFiles()
{
    const qsizetype count = attachedDesktopFiles.value().size();
    if (count <= filesPerTurn)
        return;
    // Both texts spell out the 12, so they must change together with filesPerTurn.
    m_notices.infoMessage = text(
        "单次对话最多携带前 12 份文件内容（当前已附加 %1 份），如需全部整理请点击「存入资料库」或「AI 整理入库」。",
        "Chat messages include up to 12 files (%1 attached). Use Save to Library or AI Organize to store all of "
        "them.")
                                .arg(count);
}

void ChatAttachments::clearAttachedLocalFiles()
{
    setLocalFiles({});
    m_notices.infoMessage = Phrase();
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
    // Local files come back as a group or not at all, so old texts are not mixed with new paths.
    if (!hasLocalFiles())
        setLocalFiles(earlier);
}

void ChatAttachments::setLocalFiles(const Snapshot &from)
{
    attachedDesktopSource = from.source;
    attachedDesktopFiles = from.files;
    attachedLocalURLs = from.localURLs;
    attachedFileURLByRelPath = from.fileURLByRelPath;
}

void ChatAttachments::countUploads(int change)
{
    // Uploads may overlap: when one of two ends, the count drops from 2 to 1 and the flag stays
    // true.
    m_uploads += change;
    uploading = m_uploads > 0;
}
