/*
 * Lists, uploads and deletes the library's files, and keeps the shown list in step with the
 * service. Paths from the dialog and from drops meet in one coroutine that adds each file to the
 * list as soon as it is stored; a deleted file leaves the list only after the service call has
 * returned. The selection is an id, not a copy, so the open file is looked up in the list each
 * time.
 */
#include "Screens/Library/Files/UploadedFilesModel.h"

#include "Core/Activity.h"
#include "Core/Taken.h"
#include "Platform/FileDialogs.h"
#include "Screens/Library/LibraryModel.h"
#include "Screens/Shared/DropImport.h"
#include "Services/LocalContext/DesktopDropHelper.h"
#include "Services/LocalContext/DesktopFolderScanner.h"
#include "Session/Workspace.h"

#include <QFileInfo>
#include <QLocale>

std::optional<UploadedDocument> UploadedFilesModel::openFile() const
{
    const std::optional<QString> id = selectedID;
    if (!id)
        return std::nullopt;
    return files.store.find(*id);
}

Task<ListPage<UploadedDocument>> UploadedFilesModel::listFiles() const
{
    return unpaged(m_page.app.api.repository.documents(m_page.ownerID()));
}

Task<std::optional<Phrase>> UploadedFilesModel::load()
{
    files.reset();
    co_await files.firstPage();
    // Returns before the selection is checked: a list that could not be fetched does not tell
    // whether the open file still exists, so the viewer keeps it.
    if (const Phrase failure = files.error; !failure.isEmpty())
        co_return failure;
    // A file deleted elsewhere closes in the viewer.
    if (const std::optional<QString> open = selectedID; open && !files.store.contains(*open))
        selectedID = std::nullopt;
    co_return std::nullopt;
}

void UploadedFilesModel::chooseAndUpload()
{
    m_page.runToTheEnd(choose());
}

// The busy flag is not held while the dialog is open; send() takes it once there are paths.
Task<> UploadedFilesModel::choose()
{
    const QStringList chosen = co_await fileDialogs().chooseFiles({
        .confirmLabel = text("上传文件", "Upload")(),
        .startFolder = DesktopFolderScanner::defaultDesktopURL(),
        .allowsSeveral = true,
    });
    if (!chosen.isEmpty())
        co_await send(chosen);
}

void UploadedFilesModel::upload(QStringList paths)
{
    m_page.runToTheEnd(send(std::move(paths)));
}

Task<> UploadedFilesModel::send(QStringList paths)
{
    if (paths.isEmpty())
        co_return;
    const BusyScope busy(m_page.busy);
    m_page.startAction();
    const DropImport drop{
        .mostFiles = mostFiles,
        .files = [](const DesktopDropHelper::ExpandedDrop &expanded) { return expanded.allUploadable; },
        .preparing = text("正在准备上传文件…", "Preparing files for upload…"),
        .step = text("正在上传 (%1/%2)：%3", "Uploading (%1/%2): %3"),
        .refusal = text(
            "没有找到可上传的有效文件（已自动跳过隐藏文件、密钥或大于 32MB 的文件）。", "No eligible files to upload."),
    };
    // The lambda below holds these by reference, which works because this coroutine awaits the
    // whole import before they go out of scope.
    Phrase lastError;
    bool opened = false;
    const auto uploadOne = [this, &lastError, &opened](QString path) -> Task<bool> {
        // An unreadable or emptied file is passed over quietly, as if it had not been chosen.
        if (const QFileInfo file(path); !file.isReadable() || file.size() < 1)
            co_return false;
        try {
            // Streamed from the disk, so that a large file costs no memory of its own.
            const UploadedDocument stored = co_await m_page.app.api.repository.uploadDocumentFile(
                path, QFileInfo(path).fileName(), DesktopDropHelper::mimeType(path), m_page.ownerID(), largestFile);
            files.store.insert(stored);
            // The exchange returns the old value: the first stored file finds false and opens in
            // the viewer, later ones find true and leave the selection alone.
            if (!std::exchange(opened, true))
                selectedID = stored.id;
            co_return true;
        } catch (const std::exception &failure) {
            // Kept rather than thrown on, so that one refused file does not end the import with an
            // exception. A later failure replaces an earlier one.
            lastError = phraseOf(failure);
            co_return false;
        }
    };
    const std::optional<qsizetype> uploaded =
        co_await importDrop(std::move(paths), drop, m_page.dropProgressMessage, m_page.errorMessage, uploadOne);
    if (!uploaded)
        co_return;
    // With 5 files of which 2 fail, the message reports the 3 that were stored and lastError is
    // not shown. It appears only when nothing was stored.
    if (*uploaded > 0) {
        m_page.app.notifyLibraryChanged();
        m_page.infoMessage = text("已上传 %1 份文件到资料库。", "Uploaded %1 file(s) to Library.").arg(*uploaded);
    } else if (!lastError.isEmpty()) {
        m_page.errorMessage = lastError;
    }
}

void UploadedFilesModel::deletePending()
{
    // The pending file is taken before the busy test, so a confirmation that comes while the page
    // is busy is dropped, not kept for later.
    if (const std::optional<UploadedDocument> file = taken(filePendingDelete); file && !m_page.busy)
        m_page.runToTheEnd(reportingTo(m_page.errorMessage, remove(*file), {.keepsEarlier = true}));
}

Task<> UploadedFilesModel::remove(UploadedDocument file)
{
    const BusyScope busy(m_page.busy);
    m_page.startAction();
    // If this throws, nothing below runs: the file stays in the list and in the viewer, and the
    // wrapper in deletePending() reports the failure.
    co_await m_page.app.api.repository.deleteDocument(file.id);
    files.store.remove(file.id);
    // Compared after the await, since the user may have opened another file meanwhile, which then
    // stays open.
    if (selectedID.value() == file.id)
        selectedID = std::nullopt;
    m_page.app.notifyLibraryChanged();
    m_page.infoMessage = text("已删除文件「%1」。", "Deleted \"%1\".").arg(file.name);
}

Phrase fileSizeText(qint64 bytes)
{
    // Worked out inside the phrase, so the format follows the interface language. SI units count
    // in thousands: 1,500,000 bytes read "1.5 MB", and a file of exactly largestFile, 33,554,432
    // bytes, reads "33.6 MB".
    return Phrase([bytes] {
        const QLocale locale(isChineseInterface() ? QLocale::Chinese : QLocale::English);
        return locale.formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
    });
}
