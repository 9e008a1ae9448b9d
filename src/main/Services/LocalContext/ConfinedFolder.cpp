#include "Services/LocalContext/ConfinedFolder.h"

#include "Core/Failure.h"
#include "Core/FileNames.h"
#include "Core/Literals.h"
#include "Services/LocalContext/DesktopFolderScanner.h"

#include <QDir>

#include <filesystem>

namespace {

/// The system's own limit. Each name in a path costs a visit to the disk.
constexpr qsizetype longestPath = 4096;

const QSet<QString> ignoredDirs = {".git", ".svn", ".hg", "node_modules", ".next", ".venv", "venv", "__pycache__",
    "dist", "build", "target", ".idea", ".vscode", ".build", "DerivedData"};

QString joined(const QString &folder, const QString &name)
{
    return folder.isEmpty() || folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

/// Empty on any failure. QFileInfo::canonicalFilePath() would hand a path back unresolved when it has too many links.
QString realPath(const QString &path)
{
    std::error_code error;
    const QByteArray resolved = std::filesystem::canonical(QFile::encodeName(path).toStdString(), error).c_str();
    // Bytes that are not text would come back as the name of another file, which may be a link that leads out.
    return resolved.isValidUtf8() ? QFile::decodeName(resolved) : QString();
}

bool isOffered(const QFileInfo &entry)
{
    const QString name = entry.fileName();
    if (!entry.isDir())
        return !DesktopFolderScanner::isSensitiveFilename(name);
    return !ignoredDirs.contains(name) && !DesktopFolderScanner::ignoredBundleExtensions.contains(lowerExtension(name));
}

QFileInfoList entriesByName(const QString &folder)
{
    // Without QDir::Hidden and QDir::System, dot files, pipes and devices are left out as well.
    const auto filters = QDir::Dirs | QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot;
    return QDir(folder).entryInfoList(filters, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
}

void walkDirectory(
    const ConfinedFolder::Target &folder, ConfinedFolder::WalkLimits limits, QList<ConfinedFolder::Entry> &found)
{
    if (limits.maxLevel < 1 || found.size() >= limits.maxEntries)
        return;
    for (const QFileInfo &entry : entriesByName(*folder.path)) {
        if (found.size() >= limits.maxEntries)
            return;
        if (!isOffered(entry))
            continue;
        const QString relativePath = joined(folder.relativePath, entry.fileName());
        found.append({entry.filePath(), relativePath, entry.isDir() ? std::nullopt : std::optional(entry.size())});
        if (entry.isDir())
            walkDirectory({entry.filePath(), relativePath}, {limits.maxLevel - 1, limits.maxEntries}, found);
    }
}

} // namespace

bool ConfinedFolder::Target::isHidden() const
{
    return relativePath.startsWith(u'.') || relativePath.contains(u"/.");
}

ConfinedFolder::ConfinedFolder(const QString &path) : m_root(realPath(path)) {}

QString ConfinedFolder::cleaned(QString requestedPath)
{
    QStringView path = requestedPath.replace(u'\\', u'/');
    while (path.startsWith(u'/'))
        path = path.sliced(1);
    while (path.endsWith(u'/'))
        path.chop(1);

    // The system would stop reading the path at a NUL, and so open another file than the one that was checked.
    if (path.contains(QChar::Null) || path.split(u'/').contains(u".."))
        throw Failure(u"路径禁止越出已授权目录范围。"_s);
    return path.toString();
}

ConfinedFolder::Target ConfinedFolder::locate(const QString &cleanedPath) const
{
    if (m_root.isEmpty() || cleanedPath.size() > longestPath)
        return {};

    // Name by name, so that a missing file behind a link is refused like a present one, and the answer
    // does not tell what lies outside.
    QString path = m_root;
    bool exists = true;
    for (const QString &name : cleanedPath.split(u'/', Qt::SkipEmptyParts)) {
        const QString resolved = realPath(joined(path, name));
        exists = !resolved.isEmpty();
        path = exists ? resolved : joined(path, name);
        if (!exists)
            break;
    }

    const QString rootPrefix = joined(m_root, {});
    if (path != m_root && !path.startsWith(rootPrefix))
        throw Failure(u"目标路径超出已授权目录安全边界。"_s);
    return {exists ? std::optional(path) : std::nullopt, path.mid(rootPrefix.size())};
}

QList<ConfinedFolder::Entry> ConfinedFolder::walk(const Target &start, WalkLimits limits)
{
    QList<Entry> found;
    if (start.path && !start.isHidden())
        walkDirectory(start, limits, found);
    return found;
}
