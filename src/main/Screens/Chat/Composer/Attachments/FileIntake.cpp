/*
 * Sorts incoming paths into images, local files and documents with readable text, and hands each
 * kind to the attachments. Drops, file pastes and the file dialog all meet in handleDroppedURLs(),
 * which starts one takeIn() batch for each non-empty list; a bare clipboard image goes straight to
 * the image uploads. Batches share the chat's attachments and notices and can interleave at each
 * co_await, so what was checked before a wait has to be checked again after it.
 */
#include "Screens/Chat/Composer/Attachments/FileIntake.h"

#include "Core/FileNames.h"
#include "Core/TaskAdapters.h"
#include "Core/TextRules.h"
#include "Core/Worker.h"
#include "Platform/Clipboard.h"
#include "Platform/FileDialogs.h"
#include "Screens/Chat/Composer/Attachments/ChatImageUploads.h"
#include "Screens/Chat/State/ChatState.h"
#include "Services/Documents/DesktopTextExtractor.h"
#include "Services/Documents/RefusedFile.h"
#include "Services/LocalContext/DesktopDropHelper.h"
#include "Services/LocalContext/DesktopFolderScanner.h"

#include <QFileInfo>

namespace {

// Bounds the text that is attached, separately from contextTextLimit, which is handed to the
// extractor.
constexpr qsizetype keptCharacters = 40'000;

QString nameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).path();
}

/// All but the relative path, which depends on what is attached by the time this returns. Blocks.
DesktopContextFilePayload readDocument(const QString &path)
{
    return {
        .filename = nameOf(path),
        .fileType = lowerExtension(path),
        .content = firstCharacters(DesktopTextExtractor::readText(path, contextTextLimit), keptCharacters),
        .sizeBytes = QFileInfo(path).size(),
    };
}

} // namespace

// Collects candidates in order of preference, drops those already taken and gives the first one
// left. With the folder "/home/a/Docs", the file "/home/a/Docs/cv/new.md" is tried as
// "Docs/cv/new.md", then "new.md", then "cv/new.md", and falls back to its whole path.
QString uniqueRelativePath(const QString &path, const QStringList &folders, const QStringList &existing)
{
    QStringList candidates;
    for (const QString &folder : folders) {
        // The base ends just after the slash before the folder's name, so the folder itself stays
        // in the relative path.
        const QString base = folder.first(folder.lastIndexOf(u'/') + 1);
        if (path.startsWith(base))
            candidates.append(path.sliced(base.size()));
    }
    candidates.append(nameOf(path));
    candidates.append(nameOf(folderOf(path)) + u'/' + nameOf(path));
    candidates.removeIf([&](const QString &candidate) { return existing.contains(candidate); });
    return candidates.value(0, path);
}

void FileIntake::handleDroppedURLs(const QStringList &paths)
{
    // An empty list, such as a dialog closed without a choice, starts no batch and leaves the
    // notices as they are.
    if (!paths.isEmpty())
        m_batches.start(takeIn(paths));
}

void FileIntake::pickDesktopContextFiles()
{
    m_batches.start(pick());
}

void FileIntake::pasteClipboardImageIfPresent()
{
    if (const QStringList files = clipboardFiles(); !files.isEmpty())
        handleDroppedURLs(files);
    else if (const QImage image = clipboardImage(); !image.isNull())
        m_images.handlePastedImage(image);
}

Task<> FileIntake::pick()
{
    // The chosen files become a batch of their own, on the same path as a drop.
    handleDroppedURLs(co_await fileDialogs().chooseFiles({
        .confirmLabel = text("附加桌面/本地文件", "Attach Local Files")(),
        .startFolder = DesktopFolderScanner::defaultDesktopURL(),
        .extensions = {"pdf", "docx", "doc", "md", "rtf", "txt", "json", "csv"},
        .allowsSeveral = true,
    }));
}

Task<> FileIntake::takeIn(QStringList paths)
{
    // Held by the coroutine until it ends, so uploading stays marked through all the waits below,
    // also when a step throws.
    const auto busy = m_chat.attachments.markUploading();
    m_chat.notices.errorMessage = Phrase();
    m_chat.notices.infoMessage = Phrase();

    const auto drop = co_await DesktopDropHelper::expandDroppedURLs(paths, mostLocalFiles);
    if (drop.allUploadable.isEmpty()) {
        m_chat.notices.errorMessage = text("未找到可添加的文件（已自动跳过隐藏文件、敏感密钥或超大文件）。",
            "No eligible files found (hidden files, secrets, and oversized files are skipped).");
    }
    if (!drop.images.isEmpty())
        co_await takeImages(drop.images);

    QStringList others = drop.allUploadable;
    // Images are uploaded on their own, so they must not be attached a second time as local files.
    others.removeIf([&](const QString &path) { return drop.images.contains(path); });
    // Files are attached before their text is read, so that a document whose text cannot be had
    // still stays attached.
    takeLocalFiles(others, drop.folders);
    co_await takeTexts(drop.documents, drop.folders);
    m_chat.attachments.announceExcessFiles();
}

Task<> FileIntake::takeImages(QStringList paths)
{
    // A model without image input loses only the images; takeIn() goes on with the other files.
    if (m_chat.models.acceptsImages()) {
        co_await m_images.uploadChatImageURLs(paths);
        co_return;
    }
    m_chat.notices.errorMessage =
        text("当前所选模型不支持图片输入，已忽略拖入的图片；请切换到支持视觉的模型（或选择 Auto）。",
            "Selected model does not support images. Switch to a vision model (or Auto) to attach images.");
}

void FileIntake::takeLocalFiles(const QStringList &paths, const QStringList &folders)
{
    ChatAttachments &attachments = m_chat.attachments;
    attachments.attachLocalFiles(paths);
    // A dropped folder replaces the source name, while loose files only fill an empty one:
    // "/home/a/Desktop/cv.pdf" gives "Desktop".
    if (!folders.isEmpty())
        attachments.attachedDesktopSource = nameOf(folders.first());
    else if (attachments.attachedDesktopSource.value().isEmpty() && !paths.isEmpty())
        attachments.attachedDesktopSource = nameOf(folderOf(paths.first()));
}

// Works in two passes. The first waits for the worker on each file, during which the attachments
// may change; the second has no co_await, so the check, the choice of a name and the attaching
// follow each other without a pause.
Task<> FileIntake::takeTexts(QStringList documents, QStringList folders)
{
    ChatAttachments &attachments = m_chat.attachments;
    QList<std::pair<QString, DesktopContextFilePayload>> read;
    for (const QString &path : std::as_const(documents)) {
        if (!attachments.wantsTextOf(path))
            continue;
        // Stays empty if reading throws, so one bad document does not end the batch.
        std::optional<DesktopContextFilePayload> document;
        try {
            document = co_await onWorker([path] { return readDocument(path); });
        } catch (const RefusedFile &refused) {
            // The file stays attached without its text, and the user learns why, such as a password.
            m_chat.notices.errorMessage = refused.phrase();
        } catch (const std::exception &) {
        }
        if (document && !isBlank(document->content))
            read.emplace_back(path, *document);
    }

    for (auto &[path, document] : read) {
        // The file may have been removed meanwhile, or read by another batch.
        if (!attachments.wantsTextOf(path))
            continue;
        // The names in use are asked for again for each file, since the one before may have taken
        // a name. Without dropped folders, "a/cv.md" becomes "cv.md" and "b/cv.md" then keeps its
        // folder.
        document.relativePath = uniqueRelativePath(path, folders, attachments.relativePaths());
        attachments.attachText(document, path);
    }
}
