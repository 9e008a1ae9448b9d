/*
 * Turns dropped paths into lists of files that may be uploaded, sorted by extension into images
 * and documents. expandDroppedURLs() moves the disk work to a worker, where expand() passes each
 * path to offerFolder() or offerFile(). offerFolder() scans the folder and hands its results to
 * offerFile() too, so the file limit, the duplicate check and the name and size rules are applied
 * in one place. The mime type lookup stands apart and goes by the extension alone.
 */
#include "Services/LocalContext/DesktopDropHelper.h"

#include "Core/FileNames.h"
#include "Core/Worker.h"
#include "Services/LocalContext/DesktopFolderScanner.h"

#include <QDir>

namespace DesktopDropHelper {

const QSet<QString> imageExtensions = {"png", "jpg", "jpeg", "webp", "heic", "gif"};
const QSet<QString> resumeExtensions = {"pdf", "docx", "doc", "md", "markdown", "txt", "rtf"};

namespace {

// 33,554,432 bytes. The folder scanner has its own limit of 20 MiB, so a 25 MiB PDF is taken when
// dropped itself but not when its folder is dropped.
constexpr qint64 maximumFileBytes = 32 * 1024 * 1024;
constexpr int folderDepth = 3;

const QHash<QString, QString> mimeTypes = {
    {"pdf", "application/pdf"},
    {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
    {"doc", "application/msword"},
    {"rtf", "application/rtf"},
    {"md", "text/markdown"},
    {"markdown", "text/markdown"},
    {"txt", "text/plain"},
    {"rst", "text/plain"},
    {"org", "text/plain"},
    {"log", "text/plain"},
    {"csv", "text/csv"},
    {"json", "application/json"},
    {"yaml", "text/yaml"},
    {"yml", "text/yaml"},
    {"html", "text/html"},
    {"htm", "text/html"},
    {"xml", "application/xml"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"webp", "image/webp"},
    {"heic", "image/heic"},
    {"gif", "image/gif"},
};

bool isUploadable(const QFileInfo &file)
{
    return file.isFile() && !DesktopFolderScanner::isSensitiveFilename(file.fileName()) && file.size() >= 1
        && file.size() <= maximumFileBytes;
}

void offerFile(ExpandedDrop &drop, const QString &path, qsizetype maxFiles)
{
    // Paths arrive cleaned, so comparing strings is enough to count a file once when it is dropped
    // both by itself and with its folder.
    if (drop.allUploadable.size() >= maxFiles || drop.allUploadable.contains(path) || !isUploadable(QFileInfo(path)))
        return;
    drop.allUploadable.append(path);
    const QString extension = lowerExtension(path);
    // A file with neither kind of extension, such as "zip", stays in `allUploadable` alone.
    if (imageExtensions.contains(extension))
        drop.images.append(path);
    else if (DesktopFolderScanner::supportedExtensions.contains(extension))
        drop.documents.append(path);
}

void offerFolder(ExpandedDrop &drop, const QString &path, qsizetype maxFiles)
{
    drop.folders.append(path);
    AuthorizedFolder folder;
    folder.path = path;
    // The scan yields document extensions only, so images inside a dropped folder are not offered.
    // Its limit holds for this folder; offerFile() applies the same number to the whole drop.
    for (const DesktopFileItem &item : DesktopFolderScanner::scan(folder, {folderDepth, maxFiles}).items)
        offerFile(drop, item.id, maxFiles);
}

ExpandedDrop expand(const QStringList &paths, qsizetype maxFiles)
{
    ExpandedDrop drop;
    for (const QString &path : paths) {
        if (QFileInfo(path).isDir())
            offerFolder(drop, QDir::cleanPath(path), maxFiles);
        else
            offerFile(drop, QDir::cleanPath(path), maxFiles);
    }
    return drop;
}

} // namespace

Task<ExpandedDrop> expandDroppedURLs(QStringList paths, qsizetype maxFiles)
{
    return onWorker([paths, maxFiles] { return expand(paths, maxFiles); });
}

QString mimeType(const QString &path)
{
    return mimeTypes.value(lowerExtension(path), u"application/octet-stream"_s);
}

} // namespace DesktopDropHelper
