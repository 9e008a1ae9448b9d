#include "Platform/Sweep.h"

#include "Core/Worker.h"
#include "Platform/Folders.h"

#include <QDateTime>
#include <QDir>

namespace {

constexpr int daysKept = 3;

void removeUnusedSince(const QDateTime &cutoff, const QDir &folder)
{
    constexpr auto everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo &entry : folder.entryInfoList(everything, QDir::Unsorted)) {
        const bool isOld = entry.lastModified() < cutoff;
        if (entry.isDir() && !entry.isSymLink()) {
            removeUnusedSince(cutoff, entry.filePath());
            // Only an empty folder goes, and a young one may be about to get its file.
            if (isOld)
                folder.rmdir(entry.fileName());
        } else if (isOld && entry.lastRead() < cutoff) {
            QFile::remove(entry.filePath());
        }
    }
}

} // namespace

Task<> sweepTemporaryFolder()
{
    // Listed at once, while none of them can be this run's.
    const QString folder = temporaryFolder();
    const QStringList scratchFiles = QDir(folder).entryList(QDir::Files, QDir::Unsorted);
    co_await onWorker([folder, scratchFiles] {
        for (const QString &name : scratchFiles)
            QDir(folder).remove(name);
        removeUnusedSince(QDateTime::currentDateTime().addDays(-daysKept), folder);
    });
}
