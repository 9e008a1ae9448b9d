#include "Screens/Library/Files/UploadedFilesModel.h"

#include "Core/Activity.h"
#include "Platform/FileDialogs.h"
#include "Screens/Library/LibraryModel.h"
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
    return files.find(*id);
}

Task<ReloadStep> UploadedFilesModel::load(QString ownerID)
{
    // Only the latest of the reloads that overlap is applied: an earlier one knows nothing of what changed since.
    const quint64 generation = ++m_loads;
    files.beginReload();
    try {
        QList<UploadedDocument> listed = co_await m_page.app.api.repository.documents(ownerID);
        co_return [this, generation, listed = std::move(listed)] {
            if (generation != m_loads)
                return std::optional<QString>();
            files.replaceAll(listed);
            if (const std::optional<QString> open = selectedID; open && !files.contains(*open))
                selectedID = std::nullopt;
            return std::optional<QString>();
        };
    } catch (const std::exception &failure) {
        co_return [this, generation, message = messageOf(failure)] {
            if (generation == m_loads)
                files.failReload(message);
            return std::optional(message);
        };
    }
}

void UploadedFilesModel::chooseAndUpload()
{
    m_page.runToTheEnd(choose());
}

Task<> UploadedFilesModel::choose()
{
    const QStringList chosen = co_await fileDialogs().chooseFiles({
        .confirmLabel = text("上传文件", "Upload"),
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
    const std::optional<QString> owner = m_page.ownerID();
    if (!owner || paths.isEmpty())
        co_return;
    const BusyScope busy(m_page.busy);
    m_page.startAction();
    m_page.dropProgressMessage = text("正在准备上传文件…", "Preparing files for upload…")();
    const auto clearProgress = qScopeGuard([this] { m_page.dropProgressMessage = QString(); });

    const DesktopDropHelper::ExpandedDrop expanded =
        co_await DesktopDropHelper::expandDroppedURLs(std::move(paths), mostFiles);
    if (expanded.allUploadable.isEmpty()) {
        m_page.errorMessage = text("没有找到可上传的有效文件（已自动跳过隐藏文件、密钥或大于 32MB 的文件）。",
            "No eligible files to upload.")();
        co_return;
    }

    qsizetype uploaded = 0;
    QString lastError;
    const qsizetype count = expanded.allUploadable.size();
    for (qsizetype index = 0; index < count; ++index) {
        const QString &path = expanded.allUploadable.at(index);
        const QString name = QFileInfo(path).fileName();
        m_page.dropProgressMessage =
            text("正在上传 (%1/%2)：%3", "Uploading (%1/%2): %3").arg(index + 1, count, name)();
        // An unreadable or emptied file is passed over quietly, as if it had not been chosen.
        if (const QFileInfo file(path); !file.isReadable() || file.size() < 1)
            continue;
        try {
            // Streamed from the disk, so that a large file costs no memory of its own.
            const UploadedDocument stored = co_await m_page.app.api.repository.uploadDocumentFile(
                path, name, DesktopDropHelper::mimeType(path), *owner, largestFile);
            files.insert(stored);
            if (uploaded == 0)
                selectedID = stored.id;
            ++uploaded;
        } catch (const std::exception &failure) {
            lastError = messageOf(failure);
        }
    }

    if (uploaded > 0) {
        m_page.app.notifyLibraryChanged();
        m_page.infoMessage = text("已上传 %1 份文件到资料库。", "Uploaded %1 file(s) to Library.").arg(uploaded)();
    } else if (!lastError.isEmpty()) {
        m_page.errorMessage = lastError;
    }
}

void UploadedFilesModel::deletePending()
{
    const std::optional<UploadedDocument> file = pendingDelete;
    pendingDelete = std::nullopt;
    if (file && !m_page.busy)
        m_page.runToTheEnd(remove(*file));
}

Task<> UploadedFilesModel::remove(UploadedDocument file)
{
    const BusyScope busy(m_page.busy);
    m_page.startAction();
    try {
        co_await m_page.app.api.repository.deleteDocument(file.id);
        files.remove(file.id);
        if (selectedID.value() == file.id)
            selectedID = std::nullopt;
        m_page.app.notifyLibraryChanged();
        m_page.infoMessage = text("已删除文件「%1」。", "Deleted \"%1\".").arg(file.name)();
    } catch (const std::exception &failure) {
        m_page.errorMessage = messageOf(failure);
    }
}

QString fileSizeText(qint64 bytes)
{
    const QLocale locale(isChineseInterface() ? QLocale::Chinese : QLocale::English);
    return locale.formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}
