#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

/// A folder that the user has allowed the application to read.
struct AuthorizedFolder {
    QString id;
    QString name;
    /// Absolute, without "." or ".." components.
    QString path;
    /// A way to find the folder again. Here that is just its path.
    std::optional<QByteArray> bookmarkData;
    bool isDesktop = false;
    QDateTime addedAt;
    std::optional<QDateTime> lastScannedAt;
    qint64 fileCount = 0;

    bool operator==(const AuthorizedFolder &) const = default;
};

/// What the last scan found of an authorised folder.
enum class LocalFolderAccessStatus { ready, permissionDenied, missing };
