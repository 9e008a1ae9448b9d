#pragma once

#include "Core/TaskSlot.h"
#include "Core/Worker.h"
#include "Services/DesktopAPI/DesktopContextFilePayload.h"
#include "Services/LocalContext/DesktopFolderScanner.h"
#include "Services/LocalContext/LocalContextStore.h"

#include <QProperty>
#include <QStringList>

/// The text of chosen files, ready to send, and the names of those that gave none.
struct ContextPayloads {
    QList<DesktopContextFilePayload> payloads;
    /// The item of each payload, by its id: two folders of the same name may hold the same relative path.
    QStringList payloadItemIDs;
    QStringList skipped;
};

/// Owns the authorised folders, the files last found in them, the user's selection and the record of uploads.
/// One for the application, on the main thread; its disk work runs on others.
class LocalContextManager {
public:
    /// Loads the state file when `persist` is true. Nothing is scanned until asked.
    explicit LocalContextManager(bool persist = true, QString storeURL = LocalContextStore::defaultURL());

    /// Most recently added first.
    QProperty<QList<AuthorizedFolder>> folders;
    /// By folder id.
    QProperty<QHash<QString, LocalFolderAccessStatus>> folderStatuses;
    /// Newest first, each path once.
    QProperty<QList<DesktopFileItem>> items;
    QProperty<QSet<QString>> selectedIDs;
    QProperty<SyncedFileRecords> syncedRecords;
    QProperty<bool> scanning;
    /// The first folder problem of the last scan.
    QProperty<Phrase> errorMessage;
    QProperty<std::optional<QString>> permissionDeniedFolderName;

    // These read the properties above, so a binding that calls them stays current.
    bool hasDesktopAuthorized() const;
    qsizetype pendingCount() const;
    QList<DesktopFileItem> selectedItems() const;

    /// Authorises the folders (a file stands for the folder that holds it) and scans.
    Task<> addFolderURLs(QStringList paths, bool markDesktop);
    Task<> pickAndAddFolders();
    void removeFolder(QString folderID);

    /// The newest scan wins. It runs to its end even if the caller is cancelled.
    Task<> scanAll(bool autoSelectPending);

    void selectAllPending(qsizetype limit);
    void selectAllVisible(const QList<DesktopFileItem> &visible, qsizetype limit);
    void toggleSelection(const QString &itemID);

    /// Extracts the first `maxFiles` items, one at a time.
    static Task<ContextPayloads> buildPayloads(QList<DesktopFileItem> chosen, qsizetype maxFiles);
    void markSynced(const QList<DesktopFileItem> &uploaded, const QString &targetTitle);

    /// Shows the folder that could not be read (else the first one) in the file manager, where its permissions are set.
    void openSystemPrivacySettings() const;

private:
    /// By folder id.
    using ScanOutputs = QHash<QString, DesktopFolderScanner::ScanOutput>;

    Task<> outlivingCaller(Task<> task);
    Task<> addAndScan(QStringList paths, bool markDesktop);
    /// What a scan found, and the list made of it on the worker for the folders and upload records it began with.
    struct ScanResult {
        QList<AuthorizedFolder> folders;
        SyncedFileRecords records;
        ScanOutputs byFolder;
        QList<DesktopFileItem> list;
        QSet<QString> ids;
        /// Whether the list is the one that was shown as the scan began.
        bool listUnchanged = false;
        QList<DesktopFileItem> shown;
    };

    Task<> scan(bool autoSelectPending);
    void applyScan(const ScanResult &scanned);
    void showItems(const QList<DesktopFileItem> &found);
    void resetToNoFolders();
    void persistState();

    const bool m_persists;
    const QString m_storeURL;
    /// Tells the newest scan from those that it has superseded.
    quint64 m_scanGeneration = 0;
    WorkerQueue m_stateWrites;
    TaskGroup m_tasks;
};
