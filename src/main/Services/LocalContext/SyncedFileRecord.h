#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

/// A local file that was uploaded, with the size and date that it had then.
struct SyncedFileRecord {
    QString path;
    qint64 sizeBytes = 0;
    /// Seconds since 1970.
    double modifiedTimestamp = 0;
    QDateTime syncedAt;
    /// What the file went into.
    QString targetTitle;

    bool operator==(const SyncedFileRecord &) const = default;
};

/// Keyed by absolute path.
using SyncedFileRecords = QHash<QString, SyncedFileRecord>;
