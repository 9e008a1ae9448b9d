/*
 * Keeps the authorised folders, the files found in them, the selection and the upload records in
 * step with each other. Adding folders or asking for a scan goes through outlivingCaller() to
 * scan(), which works on a worker with copies of the state; applyScan() then merges the result
 * into the properties on return. A generation number lets a newer scan, or the removal of the last
 * folder, void an older one. Changes to folders or records end in persistState(), which queues a
 * write of both. Properties are changed by copying the value, editing it and assigning it back
 * once.
 */
#include "Services/LocalContext/LocalContextManager.h"

#include "Core/TextRules.h"
#include "Platform/FileDialogs.h"
#include "Platform/Launcher.h"
#include "Services/Documents/DesktopTextExtractor.h"

#include <QDir>

#include <algorithm>

namespace {

// Applies to each folder by itself, so three folders may list up to 900 files.
constexpr DesktopFolderScanner::ScanLimits scanLimits{.maxDepth = 4, .maxFiles = 300};
constexpr qsizetype automaticSelectionSize = 15;

QSet<QString> idsOf(const QList<DesktopFileItem> &items)
{
    QSet<QString> ids;
    for (const DesktopFileItem &item : items)
        ids.insert(item.id);
    return ids;
}

/// Looks at the disk.
QList<AuthorizedFolder> newFolders(const QStringList &paths, bool markDesktop)
{
    QList<AuthorizedFolder> folders;
    for (const QString &given : paths) {
        const QFileInfo info(given);
        // A file is replaced by its folder: "/home/me/a.pdf" becomes "/home/me". The path is made
        // absolute and clean because addAndScan() finds known folders by comparing these strings.
        const QString path = QDir::cleanPath(info.isFile() ? info.absolutePath() : info.absoluteFilePath());
        const bool isDesktop = markDesktop || path == DesktopFolderScanner::defaultDesktopURL();
        // A root has no directory name, so its path serves as the name.
        const QString name = QDir(path).isRoot() ? path : QDir(path).dirName();
        folders.append({
            .id = newUUID(),
            .name = isDesktop ? text("桌面 (Desktop)", "Desktop")() : name,
            .path = path,
            .bookmarkData = path.toUtf8(),
            .isDesktop = isDesktop,
            .addedAt = QDateTime::currentDateTimeUtc(),
        });
    }
    return folders;
}

/// Each path once (folders may overlap), with its upload state, newest first.
QList<DesktopFileItem> fileList(const QList<DesktopFileItem> &found, const SyncedFileRecords &records)
{
    QList<DesktopFileItem> list;
    QSet<QString> seen;
    for (DesktopFileItem item : found) {
        // The first occurrence stays, so in overlapping folders a file belongs to the folder that
        // comes first in the list. Removing that folder takes the file off the list until the next
        // scan finds it through the other one.
        if (seen.contains(item.id))
            continue;
        seen.insert(item.id);
        item.syncState = syncStateAgainst(item, records);
        list.append(item);
    }
    sortNewestFirst(list);
    return list;
}

DesktopContextFilePayload payloadOf(const DesktopFileItem &item, const QString &content)
{
    // The folder name goes in front, so "a/b.md" in the folder "Docs" is sent as "Docs/a/b.md".
    return {
        .relativePath = item.folderName + u'/' + item.relativePath,
        .filename = item.filename,
        .fileType = item.fileExtension,
        .content = content,
        .modifiedAt = item.modifiedAt.toUTC().toString(Qt::ISODate),
        .sizeBytes = item.sizeBytes,
    };
}

} // namespace

LocalContextManager::LocalContextManager(bool persist, QString storeURL)
    : m_persists(persist), m_storeURL(std::move(storeURL))
{
    if (!m_persists)
        return;
    const auto state = LocalContextStore::load(m_storeURL);
    folders = state.folders;
    syncedRecords = state.synced;
}

bool LocalContextManager::hasDesktopAuthorized() const
{
    return std::ranges::any_of(folders.value(), [](const AuthorizedFolder &folder) {
        return folder.isDesktop || folder.path == DesktopFolderScanner::defaultDesktopURL();
    });
}

qsizetype LocalContextManager::pendingCount() const
{
    return std::ranges::count_if(items.value(), &DesktopFileItem::isPending);
}

QList<DesktopFileItem> LocalContextManager::selectedItems() const
{
    QList<DesktopFileItem> selected = items.value();
    // Filtering the list, instead of looking up the ids, keeps the order shown and passes over ids
    // that are no longer listed.
    selected.removeIf([&ids = selectedIDs.value()](const DesktopFileItem &item) { return !ids.contains(item.id); });
    return selected;
}

Task<> LocalContextManager::addFolderURLs(QStringList paths, bool markDesktop)
{
    return outlivingCaller(addAndScan(std::move(paths), markDesktop));
}

Task<> LocalContextManager::pickAndAddFolders()
{
    const QStringList paths = co_await fileDialogs().chooseFolders({
        .title = text("选择桌面或本地资料文件夹，Quorvanta 将安全读取其中的文档并帮你整理成资料库。",
            "Choose your Desktop or local document folders for Quorvanta to scan and organize into your library.")(),
        .confirmLabel = text("授权文件夹", "Grant Folder")(),
        .startFolder = hasDesktopAuthorized() ? DesktopFolderScanner::defaultDocumentsURL()
                                              : DesktopFolderScanner::defaultDesktopURL(),
        .allowsSeveral = true,
    });
    // Without a chosen folder nothing is added, and no scan starts.
    if (!paths.isEmpty())
        co_await addFolderURLs(paths, false);
}

// Takes the id by value, so it stays valid when the list it may have come from is replaced below.
// Upload records are kept: if the folder is added again, its unchanged files show as synced.
void LocalContextManager::removeFolder(QString folderID)
{
    auto keptFolders = folders.value();
    keptFolders.removeIf([&](const AuthorizedFolder &folder) { return folder.id == folderID; });
    folders = keptFolders;

    auto statuses = folderStatuses.value();
    statuses.remove(folderID);
    folderStatuses = statuses;

    auto keptItems = items.value();
    keptItems.removeIf([&](const DesktopFileItem &item) { return item.folderID == folderID; });
    showItems(keptItems);

    if (keptFolders.isEmpty())
        resetToNoFolders();
    persistState();
}

Task<> LocalContextManager::scanAll(bool autoSelectPending)
{
    return outlivingCaller(scan(autoSelectPending));
}

void LocalContextManager::selectAllPending(qsizetype limit)
{
    QList<DesktopFileItem> pending = items.value();
    pending.removeIf([](const DesktopFileItem &item) { return !item.isPending(); });
    selectAllVisible(pending, limit);
}

void LocalContextManager::selectAllVisible(const QList<DesktopFileItem> &visible, qsizetype limit)
{
    // Replaces the selection instead of adding to it. A list shorter than `limit` is taken whole.
    selectedIDs = idsOf(visible.mid(0, limit));
}

void LocalContextManager::toggleSelection(const QString &itemID)
{
    auto selection = selectedIDs.value();
    // remove() returns false when the id was not selected, which is the case where it has to be
    // added.
    if (!selection.remove(itemID))
        selection.insert(itemID);
    selectedIDs = selection;
}

Task<ContextPayloads> LocalContextManager::buildPayloads(QList<DesktopFileItem> chosen, qsizetype maxFiles)
{
    ContextPayloads result;
    for (const DesktopFileItem &item : chosen.mid(0, maxFiles)) {
        const auto content = co_await attempt(DesktopTextExtractor::extractText(item.id, contextTextLimit));
        // A file that gives no text, or only an empty one, is named in `skipped` and the loop goes
        // on. The payload and its id are appended together, so equal positions in the two lists
        // belong to the same file.
        if (content && !content->isEmpty()) {
            result.payloads.append(payloadOf(item, *content));
            result.payloadItemIDs.append(item.id);
        } else {
            result.skipped.append(item.filename);
        }
    }
    co_return result;
}

void LocalContextManager::markSynced(const QList<DesktopFileItem> &uploaded, const QString &targetTitle)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QSet<QString> uploadedIDs = idsOf(uploaded);

    auto records = syncedRecords.value();
    // Records the size and time that the scan saw, not those on disk now. A file edited between
    // scan and upload therefore differs from its record at the next scan and shows as modified, if
    // its size changed or its time moved by two seconds or more.
    for (const DesktopFileItem &item : uploaded)
        records.insert(item.id, syncedRecord(item, now, targetTitle));
    syncedRecords = records;

    auto listed = items.value();
    // The list is patched in place, so the new state shows without another scan.
    for (DesktopFileItem &item : listed) {
        if (uploadedIDs.contains(item.id))
            item.syncState = LocalFileSyncState::synced;
    }
    items = listed;
    selectedIDs = selectedIDs.value() - uploadedIDs;
    persistState();
}

void LocalContextManager::openSystemPrivacySettings() const
{
    const auto &all = folders.value();
    const auto denied = std::ranges::find_if(all, [this](const AuthorizedFolder &folder) {
        return folderStatuses.value().value(folder.id) == LocalFolderAccessStatus::permissionDenied;
    });
    if (denied != all.end())
        launcher().revealFile(denied->path);
    else
        launcher().revealFile(all.isEmpty() ? DesktopFolderScanner::defaultDesktopURL() : all.first().path);
}

/// A screen that closes cancels its tasks, which must neither lose a folder nor leave `scanning` set.
Task<> LocalContextManager::outlivingCaller(Task<> task)
{
    const Completion<> done;
    // The task is held by `m_tasks`, and the caller waits on `done` alone. Cancelling the caller
    // ends that wait, not the task.
    m_tasks.start(forwardTo(done, std::move(task)));
    co_await done;
}

Task<> LocalContextManager::addAndScan(QStringList paths, bool markDesktop)
{
    const auto candidates = co_await onWorker([paths, markDesktop] { return newFolders(paths, markDesktop); });
    // Read after the wait, so that folders added or removed meanwhile are respected.
    auto all = folders.value();
    for (const AuthorizedFolder &candidate : candidates) {
        // `all` grows in the loop, so a path given twice is added once too. Prepending puts the
        // last one in front: adding A and B to a list of C gives B, A, C.
        if (std::ranges::find(all, candidate.path, &AuthorizedFolder::path) == all.end())
            all.prepend(candidate);
    }
    if (all != folders.value()) {
        folders = all;
        persistState();
    }
    // Runs even if no folder was new, so adding a known folder again refreshes its files.
    co_await scan(true);
}

Task<> LocalContextManager::scan(bool autoSelectPending)
{
    if (folders.value().isEmpty()) {
        resetToNoFolders();
        co_return;
    }
    // If a second scan starts while scan 1 is running, the member becomes 2. Scan 1 then finds 1
    // against 2 on its return and leaves without touching anything, `scanning` included, which by
    // then belongs to scan 2.
    const quint64 generation = ++m_scanGeneration;
    scanning = true;
    errorMessage = Phrase();
    permissionDeniedFolderName = std::nullopt;

    // The list is made and compared with the one shown on the worker too: for thousands of files, sorting them by
    // date and comparing them took the main thread longer than a frame.
    const ScanResult scanned = co_await onWorker(
        [scanned = ScanResult{
             .folders = folders.value(), .records = syncedRecords.value(), .shown = items.value()}]() mutable {
            // Works on the copies captured when the scan began, since the properties belong to the
            // main thread.
            QList<DesktopFileItem> found;
            for (const AuthorizedFolder &folder : scanned.folders) {
                const auto output = scanned.byFolder.insert(folder.id, DesktopFolderScanner::scan(folder, scanLimits));
                found += output->items;
            }
            scanned.list = fileList(found, scanned.records);
            scanned.ids = idsOf(scanned.list);
            scanned.listUnchanged = scanned.list == scanned.shown;
            return std::move(scanned);
        });
    if (generation != m_scanGeneration)
        co_return;

    applyScan(scanned);
    // Comes after applyScan(), which fills `items` and drops stale ids. A selection that survives
    // is the user's and is not replaced.
    if (autoSelectPending && selectedIDs.value().isEmpty())
        selectAllPending(automaticSelectionSize);
    persistState();
    scanning = false;
}

/// Goes by the folders and upload records of now, since both may have changed while the scan ran.
void LocalContextManager::applyScan(const ScanResult &scanned)
{
    auto updated = folders.value();
    auto statuses = folderStatuses.value();
    for (AuthorizedFolder &folder : updated) {
        const DesktopFolderScanner::ScanOutput output = scanned.byFolder.value(folder.id);
        statuses.insert(folder.id, output.status);
        if (output.status == LocalFolderAccessStatus::permissionDenied)
            permissionDeniedFolderName = folder.name;
        // scan() cleared the message at its start, so the first problem in folder order stays.
        if (output.errorDetail && errorMessage.value().isEmpty())
            errorMessage = *output.errorDetail;
        folder.lastScannedAt = QDateTime::currentDateTimeUtc();
        // Counts before overlaps are dropped, so the counts of all folders may add up to more than
        // the files listed.
        folder.fileCount = output.items.size();
    }
    // Compares ids only, since the scan time and file count in `updated` have just changed and
    // whole folders would differ.
    const bool sameFolders =
        std::ranges::equal(updated, scanned.folders, {}, &AuthorizedFolder::id, &AuthorizedFolder::id);
    folders = updated;
    folderStatuses = statuses;
    // A folder removed or an upload marked during the scan makes the worker's list outdated. It is
    // rebuilt here from the same outputs without reading the disk, so files of a removed folder do
    // not come back and new uploads show as synced.
    if (!sameFolders || syncedRecords.value() != scanned.records) {
        QList<DesktopFileItem> found;
        for (const AuthorizedFolder &folder : updated)
            found += scanned.byFolder.value(folder.id).items;
        showItems(fileList(found, syncedRecords.value()));
        return;
    }
    // The list made on the worker holds: what is shown is left as it is if that is the same.
    if (!scanned.listUnchanged || !items.value().isSharedWith(scanned.shown))
        items = scanned.list;
    // Drops the ids of files that this scan no longer found.
    selectedIDs = selectedIDs.value() & scanned.ids;
}

void LocalContextManager::showItems(const QList<DesktopFileItem> &found)
{
    items = found;
    selectedIDs = selectedIDs.value() & idsOf(found);
}

void LocalContextManager::resetToNoFolders()
{
    // Voids a scan that is still running. That scan will then return early without clearing
    // `scanning`, so it is cleared here.
    ++m_scanGeneration;
    scanning = false;
    permissionDeniedFolderName = std::nullopt;
    showItems({});
}

void LocalContextManager::persistState()
{
    if (!m_persists)
        return;
    // A snapshot taken on the calling thread, so later changes to the properties do not reach a
    // write that is waiting or under way.
    const LocalContextStore::PersistedState state{folders.value(), syncedRecords.value()};
    m_stateWrites.add([state, path = m_storeURL] { LocalContextStore::save(state, path); });
}
