#pragma once

#include "Services/LocalContext/AuthorizedFolder.h"
#include "Services/LocalContext/SyncedFileRecord.h"

#include <QList>

/// The state file of the local context. It belongs to the computer's user, not to the signed-in account.
namespace LocalContextStore {

struct PersistedState {
    QList<AuthorizedFolder> folders;
    SyncedFileRecords synced;

    bool operator==(const PersistedState &) const = default;
};

QString defaultURL();

/// Empty when the file is missing or any of it is malformed.
PersistedState load(const QString &path);

/// Replaces the file atomically; a failure leaves the old one and is only logged.
void save(const PersistedState &state, const QString &path);

} // namespace LocalContextStore
