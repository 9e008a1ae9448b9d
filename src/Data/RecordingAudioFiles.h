#pragma once

#include "Core/Worker.h"
#include "Domain/RecordingAudio.h"

#include <QStringList>

/// Stages imported audio for upload: checks a file and makes a private copy, which cannot change or vanish while it is
/// sent. Its disk work runs off the main thread, one piece at a time. A folder's bookmark is its path.
class RecordingAudioFiles {
public:
    struct ResolvedFolder {
        QString path;
        bool isStale = false; ///< A path either leads to the folder or fails, so this is never set.
    };

    struct FolderListing {
        QString name;
        QList<FolderRecordingAudio> files; ///< Newest first, then by name.
        bool stale = false;
    };

    /// Stages under `root`, and may delete what was received into `inbox`. Creates neither.
    RecordingAudioFiles(QString root, std::optional<QString> inbox);

    /// The application's own, which stages in the private temporary folder.
    static RecordingAudioFiles &shared();

    /// In lower case, without the dot.
    static const QStringList &supportedExtensions();
    /// Whether this is a local path with a supported extension, in either letter case.
    static bool isSupported(const QString &file);

    /// Fails with an AudioImportFailure or the file system's error. Failed or cancelled, it leaves nothing behind.
    Task<PreparedRecordingAudio> prepare(QString file, std::optional<QByteArray> folderBookmark = {});

    /// Deletes a staged copy, and never anything else. It needs no awaiting, so a cancelled task can still call it.
    void remove(const PreparedRecordingAudio &audio);

    /// Deletes an audio file if it lies directly in the inbox.
    void releaseReceivedInboxCopy(const QString &file);

    /// The audio files that lie directly in a folder.
    Task<FolderListing> recordings(QByteArray folderBookmark);

    static QByteArray bookmarkFolder(const QString &folder);
    static QString resolveFolder(const QByteArray &bookmark);
    static ResolvedFolder resolveFolderStatus(const QByteArray &bookmark);

private:
    QString stagingFolder(const QString &id) const;
    void deleteStagingFolder(const QString &id);

    QString m_root;
    std::optional<QString> m_inbox;
    WorkerQueue m_disk;
};
