#pragma once

#include "Services/LocalContext/AuthorizedFolder.h"
#include "Services/LocalContext/DesktopFileItem.h"

#include <QList>
#include <QSet>

/// Finds the documents in a folder that the application may read. Keeps no state; scans block their thread.
namespace DesktopFolderScanner {

struct ScanLimits {
    /// Folder levels below the scanned one.
    int maxDepth = 0;
    qsizetype maxFiles = 0;
};

struct ScanOutput {
    LocalFolderAccessStatus status = LocalFolderAccessStatus::ready;
    /// Newest first, and all `new_`: their upload state is for the keeper of the records to fill in.
    QList<DesktopFileItem> items;
    /// For the user, when the status is not `ready`.
    std::optional<Phrase> errorDetail;
};

/// In lower case, like every extension table.
extern const QSet<QString> supportedExtensions;
extern const QSet<QString> ignoredBundleExtensions;

QString defaultDesktopURL();
QString defaultDocumentsURL();

/// Never fails: a problem with the folder is in the output, and one below it only drops that entry.
ScanOutput scan(const AuthorizedFolder &folder, ScanLimits limits);

/// Whether the name is that of a hidden, key, credential or environment file, which is never read.
bool isSensitiveFilename(const QString &filename);

LocalContextKind guessKind(const QString &relativePath, const QString &filename);

} // namespace DesktopFolderScanner
