#pragma once

#include <QList>
#include <QString>

#include <optional>

/// An authorised folder as the workspace tools see it. The service chooses their paths, so this is where
/// each one is resolved and kept inside the folder. Everything here blocks on the disk.
class ConfinedFolder {
public:
    /// A place inside the folder, with every link resolved.
    struct Target {
        /// Absent when nothing is there, or when links run in a circle.
        std::optional<QString> path;
        /// Below the folder; empty for the folder itself.
        QString relativePath;

        bool isHidden() const;
    };

    struct Entry {
        QString path;
        QString relativePath;
        /// Files have one, folders do not.
        std::optional<qint64> size;

        bool isFolder() const { return !size; }
    };

    struct WalkLimits {
        /// Level 1 holds the target's own entries.
        qint64 maxLevel = 0;
        qint64 maxEntries = 0;
    };

    explicit ConfinedFolder(const QString &path);

    /// The path with forward slashes and none at its ends. Fails when it steps up or holds a NUL.
    static QString cleaned(QString requestedPath);

    /// Fails when links lead out of the folder.
    Target locate(const QString &cleanedPath) const;

    /// Depth first and by name, without links, hidden entries, secrets, and tool and build folders.
    static QList<Entry> walk(const Target &start, WalkLimits limits);

private:
    /// Empty when the folder is gone.
    QString m_root;
};
