#include "Services/Documents/DesktopPreviewCache.h"

#include "Core/TextRules.h"
#include "Core/Worker.h"
#include "Data/QuorvantaRepository.h"
#include "Platform/Files.h"
#include "Platform/Folders.h"

#include <QFileInfo>

namespace DesktopPreviewCache {

namespace {

/// Leaves room, within the file system's 255, for the suffix of a file that is being written.
constexpr qsizetype longestNameBytes = 240;

/// Ids and names come from the service, and must not lead out of their folder.
QString pathComponent(QString name)
{
    name.replace(u'/', u'_').replace(QChar::Null, u'_');
    // The end is kept, for the extension's sake.
    name = name.right(longestNameBytes);
    while (name.toUtf8().size() > longestNameBytes)
        name = lastCharacters(name, characterCount(name) - 1);
    return name.isEmpty() || name == u"." || name == u".." ? u'_' + name : name;
}

QString cacheFolder()
{
    return temporaryFolder() + u"/quorvanta-doc-preview"_s;
}

/// Makes, or checks, each folder from the cache's own down to the one that holds `file`.
void prepareFolders(const QString &file)
{
    const QString documentFolder = QFileInfo(file).path();
    makePrivateFolder(cacheFolder());
    makePrivateFolder(QFileInfo(documentFolder).path());
    makePrivateFolder(documentFolder);
}

/// Whether `file` holds a download. A link in its place is removed rather than followed.
bool isCached(const QString &file)
{
    prepareFolders(file);
    if (QFileInfo(file).isSymLink())
        QFile::remove(file);
    const QFileInfo info(file);
    return info.isFile() && info.size() > 0;
}

} // namespace

QString cacheURL(const UploadedDocument &document, const std::optional<QString> &ownerID)
{
    const QString name = document.name.section(u'/', -1, -1, QString::SectionSkipEmpty);
    return u"%1/%2/%3/%4"_s.arg(cacheFolder(), pathComponent(ownerID.value_or(u"anon"_s)), pathComponent(document.id),
        name.isEmpty() ? u"document"_s : pathComponent(name));
}

Task<QString> resolveFile(UploadedDocument document, QuorvantaRepository repository, std::optional<QString> ownerID)
{
    const QString file = cacheURL(document, ownerID);
    if (!co_await onWorker([file] { return isCached(file); })) {
        const QByteArray bytes = co_await repository.downloadDocument(document.id, ownerID);
        co_await onWorker([file, bytes] { writePrivateFile(file, bytes); });
    }
    co_return file;
}

} // namespace DesktopPreviewCache
