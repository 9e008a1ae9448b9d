/*
 * Copies an audio file into its own folder under a staging root, and lists the audio files of a
 * bookmarked folder. A staging job checks the file, looks for a cancellation and then copies, and
 * the copy's path travels back in the result. Copies, listings and deletions share one queue, so a
 * deletion asked for during a copy runs after it. A staging folder's path follows from the root
 * and the id alone, which is how a later removal finds it again.
 */
#include "Data/RecordingAudioFiles.h"

#include "Core/FileNames.h"
#include "Core/Phrase.h"
#include "Core/TextRules.h"
#include "Platform/Files.h"
#include "Platform/Folders.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>

namespace {

using enum AudioImportFailure::Kind;

QFileInfo existing(const QString &path)
{
    const QFileInfo item(path);
    // exists() follows links, so it is false for a link whose target is gone. The second test lets
    // such a link through, and importable() then rejects it as an invalid file instead of
    // reporting it as not found.
    if (!item.exists() && !item.isSymLink())
        throw Failure(text("找不到“%1”。", "“%1” couldn’t be found.").arg(item.fileName()));
    return item;
}

bool isOrdinaryFile(const QFileInfo &item)
{
    return item.isFile() && !item.isSymLink();
}

QFileInfo importable(const QString &file)
{
    // Needs no disk access, so it comes first. A relative path also ends here as an unsupported
    // format, because isSupported() demands a leading slash.
    if (!RecordingAudioFiles::isSupported(file))
        throw AudioImportFailure(unsupportedFormat);
    const QFileInfo source = existing(file);
    // Folders, links and empty files all fail here.
    if (!isOrdinaryFile(source) || source.size() < 1)
        throw AudioImportFailure(invalidFile);
    // A file of exactly maximumRecordingBytes still passes.
    if (source.size() > maximumRecordingBytes)
        throw AudioImportFailure(tooLarge);
    return source;
}

QString copyInto(const QString &folder, const QFileInfo &source)
{
    // The parent of a staging folder is the root, so both levels go through makePrivateFolder(),
    // the root first.
    makePrivateFolder(QFileInfo(folder).path());
    const QString copy = makePrivateFolder(folder) + '/' + source.fileName();
    copyToPrivateFile(source.filePath(), copy);
    // Catches a source that changed after it was checked: if it had 1000 bytes then and 1200 were
    // copied, the import fails, and prepare() deletes the folder.
    if (QFileInfo(copy).size() != source.size())
        throw AudioImportFailure(invalidFile);
    return copy;
}

bool comesFirst(const FolderRecordingAudio &left, const FolderRecordingAudio &right)
{
    if (left.modified != right.modified)
        return left.modified > right.modified;
    return naturalLess(left.filename(), right.filename());
}

RecordingAudioFiles::FolderListing listingOf(const RecordingAudioFiles::ResolvedFolder &resolved)
{
    const QDir folder(resolved.path);
    if (!folder.isReadable())
        throw Failure(text("无法打开文件夹“%1”。", "The folder “%1” couldn’t be opened.").arg(folder.dirName()));

    QList<FolderRecordingAudio> files;
    // Subfolders are not entered. Sorting is left to comesFirst(), so an order from QDir would be
    // wasted.
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Unsorted)) {
        if (RecordingAudioFiles::isSupported(entry.filePath()))
            files.append({entry.filePath(), entry.size(), entry.lastModified()});
    }
    std::ranges::sort(files, comesFirst);
    return {folder.dirName(), files, resolved.isStale};
}

std::optional<QString> userInbox()
{
    // Qt returns an empty path if it cannot determine the location. Without an inbox,
    // releaseReceivedInboxCopy() does nothing.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? std::nullopt : std::optional<QString>(documents + "/Inbox");
}

} // namespace

RecordingAudioFiles::RecordingAudioFiles(QString root, std::optional<QString> inbox)
    : m_root(std::move(root)), m_inbox(std::move(inbox))
{}

RecordingAudioFiles &RecordingAudioFiles::shared()
{
    static RecordingAudioFiles files(temporaryFolder() + "/quorvanta-audio-import", userInbox());
    return files;
}

const QStringList &RecordingAudioFiles::supportedExtensions()
{
    static const QStringList extensions{"m4a", "mp3", "aac", "wav", "amr", "ogg", "aiff", "aif", "webm"};
    return extensions;
}

bool RecordingAudioFiles::isSupported(const QString &file)
{
    // "/a/Talk.M4A" is supported, "Talk.m4a" is not, as it isn't absolute.
    return file.startsWith('/') && supportedExtensions().contains(lowerExtension(file));
}

Task<PreparedRecordingAudio> RecordingAudioFiles::prepare(QString file, std::optional<QByteArray> folderBookmark)
{
    // Chosen outside the job, so the handler below can name the folder even if the job fails
    // before returning anything.
    const QString id = newUUID();
    const auto stage = [file, folderBookmark, id, folder = stagingFolder(id)](const std::stop_token &stop) {
        // Only the check matters: it throws if the bookmarked folder is gone.
        if (folderBookmark)
            resolveFolder(*folderBookmark);
        const QFileInfo source = importable(file);
        // The last look at the stop token; once the copy has begun, nothing here interrupts it.
        if (stop.stop_requested())
            throw Cancelled();
        return PreparedRecordingAudio{
            id, copyInto(folder, source), source.fileName(), source.size(), QDateTime::currentDateTime()};
    };
    try {
        co_return co_await onWorker(stage, &m_disk);
    } catch (...) {
        // After a cancellation the copy may still be under way; the deletion waits its turn behind it.
        deleteStagingFolder(id);
        throw;
    }
}

void RecordingAudioFiles::remove(const PreparedRecordingAudio &audio)
{
    // Both the id and the location must match. An id that isn't a UUID, or a file outside the
    // folder derived from its id, leaves the disk untouched.
    if (isUUID(audio.id) && QDir::cleanPath(QFileInfo(audio.file).path()) == stagingFolder(audio.id))
        deleteStagingFolder(audio.id);
}

void RecordingAudioFiles::releaseReceivedInboxCopy(const QString &file)
{
    if (!m_inbox || !isSupported(file))
        return;
    m_disk.add([file, inbox = *m_inbox] {
        // Judged inside the job, just before the deletion. Canonical paths make a linked inbox
        // compare equal, while a file in a subfolder has another parent and stays. A missing inbox
        // has an empty canonical path, which matches no existing file.
        const QFileInfo received(file);
        if (isOrdinaryFile(received) && received.canonicalPath() == QFileInfo(inbox).canonicalFilePath())
            QFile::remove(file);
    });
}

Task<RecordingAudioFiles::FolderListing> RecordingAudioFiles::recordings(QByteArray folderBookmark)
{
    return onWorker([folderBookmark] { return listingOf(resolveFolderStatus(folderBookmark)); }, &m_disk);
}

QByteArray RecordingAudioFiles::bookmarkFolder(const QString &folder)
{
    // A path that doesn't exist throws from existing(); a relative path or a file gives
    // invalidFile.
    if (!folder.startsWith('/') || !existing(folder).isDir())
        throw AudioImportFailure(invalidFile);
    return QFile::encodeName(QDir::cleanPath(folder));
}

QString RecordingAudioFiles::resolveFolder(const QByteArray &bookmark)
{
    return existing(QFile::decodeName(bookmark)).absoluteFilePath();
}

RecordingAudioFiles::ResolvedFolder RecordingAudioFiles::resolveFolderStatus(const QByteArray &bookmark)
{
    return {resolveFolder(bookmark)};
}

QString RecordingAudioFiles::stagingFolder(const QString &id) const
{
    // Cleaned so that remove() can compare it as plain text.
    return QDir::cleanPath(m_root + '/' + id);
}

void RecordingAudioFiles::deleteStagingFolder(const QString &id)
{
    m_disk.add([folder = stagingFolder(id)] { QDir(folder).removeRecursively(); });
}
