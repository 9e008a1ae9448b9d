/*
 * Walks a folder and lists the documents in it that may be read, leaving out sensitive names,
 * build and system folders, and files that are empty or too large. scan() first probes the folder,
 * because a failed probe yields the status and message for the user. It then lets Walk descend and
 * collect items, and sorts them last. Each file passes the extension, name and size tests before
 * guessKind() labels it from its path.
 */
#include "Services/LocalContext/DesktopFolderScanner.h"

#include "Core/FileNames.h"
#include "Core/Phrase.h"

#include <QDirIterator>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>

namespace DesktopFolderScanner {

const QSet<QString> supportedExtensions = {"md", "markdown", "txt", "rst", "org", "pdf", "docx", "doc", "rtf", "csv",
    "tsv", "json", "yaml", "yml", "toml", "html", "htm", "xml"};

const QSet<QString> ignoredBundleExtensions = {"app", "dmg", "pkg", "framework", "xcarchive", "xcodeproj",
    "xcworkspace", "bundle", "kext", "plugin", "photoslibrary", "musiclibrary"};

namespace {

// 20,971,520 bytes; a file of exactly this size is still listed.
constexpr qint64 maximumFileBytes = 20 * 1024 * 1024;

// Compared as written, without lowering the case, unlike the extension tables.
const QSet<QString> ignoredDirectoryNames = {".git", ".svn", ".hg", "node_modules", ".venv", "venv", "__pycache__",
    "build", "dist", "target", ".next", ".nuxt", ".cache", "DerivedData", "Pods", ".Trash", "Library", ".ssh", ".gnupg",
    ".aws", ".kube"};

const QSet<QString> sensitiveExtensions = {"pem", "key", "p12", "pfx", "jks", "keystore", "kdbx", "env", "secret", "p8",
    "crt", "mobileprovision", "ovpn", "tfvars"};

const QSet<QString> sensitiveFileNames = {"id_rsa", "id_ed25519", "id_ecdsa", "known_hosts", "authorized_keys",
    "session.json", "credentials.json", "secrets.json", "token.json", ".env", "kubeconfig", "netrc",
    "local-context.json"};

// Looked for anywhere in the name. "prod.env.txt" has the harmless extension "txt" and no leading
// dot, so only the fragment ".env." catches it.
const QStringList sensitiveFragments = {".env.", "private_key", "private-key", "secret_key"};

/// The first kind with a hit decides.
const QList<std::pair<LocalContextKind, QStringList>> kindKeywords = {
    {LocalContextKind::resume, {"resume", "cv", "简历", "履历"}},
    {LocalContextKind::interview, {"interview", "面经", "面试", "题库", "复盘"}},
    {LocalContextKind::project,
        {"project", "arch", "design", "prd", "spec", "项目", "架构", "方案", "总结", "okr", "汇报", "周报"}},
};

const QSet<QString> notesExtensions = {"md", "markdown", "txt", "org"};

bool containsAny(const QString &haystack, const QStringList &needles)
{
    return std::ranges::any_of(needles, [&](const QString &needle) { return haystack.contains(needle); });
}

Phrase permissionRequired()
{
    return text("尚未获得访问「%1」的系统权限。请在文件管理器中检查该文件夹的权限，允许 Quorvanta 读取。",
        "Permission is required to read \"%1\". Allow access under the folder's permissions in the file manager.");
}

/// The output for a folder that cannot be scanned; nothing when it can.
std::optional<ScanOutput> accessProblem(const AuthorizedFolder &folder)
{
    using enum LocalFolderAccessStatus;

    std::error_code error;
    // Opening the directory is the whole test: it gives an error code that tells a refusal from a
    // missing folder. The overload with `error` reports the failure there instead of throwing.
    const std::filesystem::directory_iterator probe(QFile::encodeName(folder.path).toStdString(), error);
    if (!error)
        return std::nullopt;
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return ScanOutput{permissionDenied, {}, permissionRequired().arg(folder.name)};
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
        return ScanOutput{missing, {}, text("文件夹不存在或已被移动。", "Folder no longer exists.")};
    // Other errors count as missing too, but carry the system's own message, which has no
    // translation.
    return ScanOutput{missing, {}, verbatim(QString::fromStdString(error.message()))};
}

/// Goes depth first, in listing order, and stops at the file limit.
struct Walk {
    const AuthorizedFolder &folder;
    ScanLimits limits;
    QList<DesktopFileItem> items = {};

    // The scanned folder has depth 0. With a `maxDepth` of 3, "a/b/c/x.md" is still found, but
    // "a/b/c/d/x.md" is not. Symbolic links are left out, so a link to a parent folder cannot lead
    // the walk in circles.
    void enter(const QString &directory, const QString &relativePrefix, int depth)
    {
        if (depth > limits.maxDepth)
            return;
        // Without QDir::Hidden and QDir::System, dot files, pipes and devices are left out as well.
        QDirIterator entries(directory, QDir::Dirs | QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot);
        // `items` is shared by all levels, so once it is full each level of the recursion ends its
        // loop too.
        while (items.size() < limits.maxFiles && entries.hasNext()) {
            const QFileInfo entry = entries.nextFileInfo();
            const QString name = entry.fileName();
            if (!entry.isDir())
                offerFile(entry, relativePrefix + name);
            else if (!ignoredDirectoryNames.contains(name) && !ignoredBundleExtensions.contains(lowerExtension(name)))
                enter(entry.filePath(), relativePrefix + name + u'/', depth + 1);
        }
    }

    void offerFile(const QFileInfo &file, const QString &relativePath)
    {
        const QString name = file.fileName();
        const QString extension = lowerExtension(name);
        if (!supportedExtensions.contains(extension) || isSensitiveFilename(name))
            return;
        if (file.size() < 1 || file.size() > maximumFileBytes)
            return;

        // `id` is built on the cleaned folder path. Two folders that overlap therefore give the
        // same file the same id, which callers use to drop duplicates.
        items.append({
            .id = file.filePath(),
            .folderID = folder.id,
            .folderName = folder.name,
            .relativePath = relativePath,
            .filename = name,
            .fileExtension = extension,
            .sizeBytes = file.size(),
            .modifiedAt = file.lastModified().toUTC(),
            .kind = guessKind(relativePath, name),
        });
    }
};

} // namespace

QString defaultDesktopURL()
{
    const QString desktop = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    // A system without a desktop folder names the home folder instead, which is far more than the user means to share.
    return QDir(desktop) == QDir::home() ? QDir::home().filePath(u"Desktop"_s) : desktop;
}

QString defaultDocumentsURL()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

ScanOutput scan(const AuthorizedFolder &folder, ScanLimits limits)
{
    if (auto problem = accessProblem(folder))
        return *problem;

    Walk walk{folder, limits};
    walk.enter(QDir::cleanPath(folder.path), {}, 0);
    // Sorting follows the cut at `maxFiles`, so a folder above the limit yields the first files
    // met, not its newest ones.
    sortNewestFirst(walk.items);
    return {LocalFolderAccessStatus::ready, walk.items, std::nullopt};
}

bool isSensitiveFilename(const QString &filename)
{
    // The tables and fragments are in lower case, so "ID_RSA" matches only after this.
    const QString name = filename.toLower();
    const bool isServiceAccount =
        (name.startsWith(u"service-account") || name.startsWith(u"service_account")) && name.endsWith(u".json");
    // The leading dot covers every hidden file. The service account rule is needed since
    // "service-account-prod.json" has a supported extension and is not among the fixed names.
    return name.startsWith(u'.') || sensitiveExtensions.contains(lowerExtension(name))
        || sensitiveFileNames.contains(name) || containsAny(name, sensitiveFragments) || isServiceAccount;
}

LocalContextKind guessKind(const QString &relativePath, const QString &filename)
{
    // The folders count as well as the name: "resume/a.md" is a resume, although "md" alone would
    // make it notes. Keywords match inside words, so "search/a.txt" is a project through "arch".
    const QString description = (relativePath + u' ' + filename).toLower();
    // Order matters when several kinds match: "project/interview.md" is an interview, since that
    // kind is tried before project.
    for (const auto &[kind, keywords] : kindKeywords) {
        if (containsAny(description, keywords))
            return kind;
    }
    return notesExtensions.contains(lowerExtension(filename)) ? LocalContextKind::notes : LocalContextKind::document;
}

} // namespace DesktopFolderScanner
