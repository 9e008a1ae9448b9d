#pragma once

#include "Core/Phrase.h"
#include "Services/LocalContext/SyncedFileRecord.h"

#include <QDateTime>
#include <QString>

/// How a file relates to what was last uploaded of it.
enum class LocalFileSyncState { new_, modified, synced };

/// What a file is probably about, judging by its path.
enum class LocalContextKind { resume, project, interview, notes, document };

Phrase label(LocalFileSyncState state);
Phrase label(LocalContextKind kind);
/// The name of the symbol that stands for the kind.
QString symbolName(LocalContextKind kind);

/// A readable document found in an authorised folder.
struct DesktopFileItem {
    /// The absolute path.
    QString id;
    QString folderID;
    QString folderName;
    QString relativePath;
    QString filename;
    /// In lower case.
    QString fileExtension;
    qint64 sizeBytes = 0;
    QDateTime modifiedAt;
    LocalFileSyncState syncState = LocalFileSyncState::new_;
    LocalContextKind kind = LocalContextKind::document;

    bool isPending() const { return syncState != LocalFileSyncState::synced; }
    bool operator==(const DesktopFileItem &) const = default;
};

/// The record that an upload of the item leaves, and the item's state in the light of such records.
SyncedFileRecord syncedRecord(const DesktopFileItem &item, const QDateTime &syncedAt, const QString &targetTitle);
LocalFileSyncState syncStateAgainst(const DesktopFileItem &item, const SyncedFileRecords &records);

/// Files of the same date keep their order.
void sortNewestFirst(QList<DesktopFileItem> &items);
