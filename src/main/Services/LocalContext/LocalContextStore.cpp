/*
 * Saves the authorised folders and upload records as one JSON file and reads them back. The Stored
 * structs mirror the types used in memory but hold only what JSON can carry: dates become numbers
 * and bookmark bytes become Base64 text. load() and save() convert entry by entry through paired
 * functions, so a field added to one direction must be added to the other. Neither lets a Failure
 * through: a bad read gives an empty state, and a failed write is logged.
 */
#include "Services/LocalContext/LocalContextStore.h"

#include "Core/Json.h"
#include "Platform/Files.h"
#include "Platform/Folders.h"

#include <QDebug>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

/// The file counts its own dates in seconds since 2001, although a file's modification time counts from 1970.
constexpr double secondsFrom1970To2001 = 978'307'200;
// In milliseconds this is 1e15, well within the 64 bits that std::llround() has to fit its result
// into, whatever finite number the file holds.
constexpr double furthestSeconds = 1e12;

double storedDate(const QDateTime &date)
{
    // The start of 2001 in UTC is stored as 0, a minute later as 60, and earlier dates are
    // negative.
    return double(date.toMSecsSinceEpoch()) / 1000 - secondsFrom1970To2001;
}

QDateTime dateFrom(double stored)
{
    const double seconds = std::clamp(stored, -furthestSeconds, furthestSeconds) + secondsFrom1970To2001;
    // Rounds to the nearest millisecond, since the stored fraction is inexact and cutting it off
    // could lose one.
    return QDateTime::fromMSecsSinceEpoch(std::llround(seconds * 1000), Qt::UTC);
}

struct StoredFolder {
    QString id, name, path;
    std::optional<QString> bookmarkData;
    bool isDesktop = false;
    double addedAt = 0;
    std::optional<double> lastScannedAt;
    qint64 fileCount = 0;
};
// Lists the members by name for the JSON code, so a new member has to be added here as well. The
// names are used as keys unchanged, which means that renaming one loses its value in existing
// files.
BOOST_DESCRIBE_STRUCT(StoredFolder, (), (id, name, path, bookmarkData, isDesktop, addedAt, lastScannedAt, fileCount))

struct StoredRecord {
    QString path;
    qint64 sizeBytes = 0;
    double modifiedTimestamp = 0;
    double syncedAt = 0;
    QString targetTitle;
};
BOOST_DESCRIBE_STRUCT(StoredRecord, (), (path, sizeBytes, modifiedTimestamp, syncedAt, targetTitle))

struct StoredState {
    QList<StoredFolder> folders;
    QMap<QString, StoredRecord> synced;
};
BOOST_DESCRIBE_STRUCT(StoredState, (), (folders, synced))

StoredFolder storedFolder(const AuthorizedFolder &folder)
{
    StoredFolder stored{
        folder.id, folder.name, folder.path, {}, folder.isDesktop, storedDate(folder.addedAt), {}, folder.fileCount};
    // Raw bytes need not be valid text, hence Base64. A missing value stays missing instead of
    // turning into an empty one.
    if (folder.bookmarkData)
        stored.bookmarkData = QString::fromLatin1(folder.bookmarkData->toBase64());
    if (folder.lastScannedAt)
        stored.lastScannedAt = storedDate(*folder.lastScannedAt);
    return stored;
}

AuthorizedFolder folderFrom(const StoredFolder &stored)
{
    AuthorizedFolder folder{
        stored.id, stored.name, stored.path, {}, stored.isDesktop, dateFrom(stored.addedAt), {}, stored.fileCount};
    if (stored.bookmarkData)
        folder.bookmarkData = QByteArray::fromBase64(stored.bookmarkData->toLatin1());
    if (stored.lastScannedAt)
        folder.lastScannedAt = dateFrom(*stored.lastScannedAt);
    return folder;
}

StoredRecord storedRecord(const SyncedFileRecord &record)
{
    // Only `syncedAt` changes its epoch. `modifiedTimestamp` goes through as seconds since 1970,
    // the form that is compared with a scanned file.
    return {record.path, record.sizeBytes, record.modifiedTimestamp, storedDate(record.syncedAt), record.targetTitle};
}

SyncedFileRecord recordFrom(const StoredRecord &stored)
{
    return {stored.path, stored.sizeBytes, stored.modifiedTimestamp, dateFrom(stored.syncedAt), stored.targetTitle};
}

StoredState readState(const QString &path)
{
    try {
        return json::decode<StoredState>(readFile(path), json::Keys::verbatim);
    } catch (const Failure &) {
        // Starts with no folders and no records; the next save then replaces the file.
        return {};
    }
}

} // namespace

namespace LocalContextStore {

QString defaultURL()
{
    return dataFolder() + u"/local-context.json"_s;
}

PersistedState load(const QString &path)
{
    const StoredState stored = readState(path);
    PersistedState state;
    for (const StoredFolder &folder : stored.folders)
        state.folders.append(folderFrom(folder));
    for (const auto &[file, record] : stored.synced.asKeyValueRange())
        state.synced.insert(file, recordFrom(record));
    return state;
}

void save(const PersistedState &state, const QString &path)
{
    StoredState stored;
    for (const AuthorizedFolder &folder : state.folders)
        stored.folders.append(storedFolder(folder));
    for (const auto &[file, record] : state.synced.asKeyValueRange())
        stored.synced.insert(file, storedRecord(record));
    try {
        // The folder is made only if it is absent; an existing one is left as it is.
        if (const QString folder = QFileInfo(path).path(); !QFileInfo::exists(folder))
            makePrivateFolder(folder);
        writePrivateFile(path, json::encode(stored, json::Keys::verbatim));
    } catch (const Failure &failure) {
        // The state is still in memory, and the next change writes all of it again.
        qWarning().noquote() << "The authorised folders could not be saved:" << failure.message();
    }
}

} // namespace LocalContextStore
