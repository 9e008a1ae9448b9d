/*
 * Finds the application's folders, creates them when they are missing and keeps others out of
 * them. ownFolderIn() chooses between the separate profile and the XDG location, reading the
 * environment on each call. The config and data folders then go through makeFolder(), which
 * accepts links, while the cache goes straight to makePrivateFolder(), which refuses them.
 */
#include "Platform/Folders.h"

#include "Core/Failure.h"
#include "Core/Phrase.h"

#include <QDir>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// With the profile "/tmp/p", the config folder is "/tmp/p/config"; without one it is usually
// "~/.config/Quorvanta".
QString ownFolderIn(QStandardPaths::StandardLocation location, QStringView nameInProfile)
{
    const QString profile = separateProfile();
    if (!profile.isEmpty())
        return u"%1/%2"_s.arg(profile, nameInProfile);
    return QStandardPaths::writableLocation(location) + u"/Quorvanta"_s;
}

/// Takes the group's and others' rights away from a folder of the user's own. Recordings wait for their upload in
/// the data folder, and versions before this one made it readable to all.
void narrow(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    // stat() follows links, so the folder that a link leads to is the one checked and narrowed,
    // say from 0755 to 0700.
    const bool isShared = ::stat(name.constData(), &status) == 0 && status.st_uid == ::geteuid()
        && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0;
    if (isShared && ::chmod(name.constData(), status.st_mode & S_IRWXU) != 0)
        throw Failure(text("无法使用文件夹“%1”。", "The folder “%1” can’t be used.").arg(path));
}

// These may be links: people move them to other disks or keep them with their dotfiles. What they lead to is
// narrowed all the same.
QString makeFolder(const QString &path)
{
    // A link that leads nowhere is no folder either, so it goes to makePrivateFolder(), which
    // throws.
    if (!QFileInfo(path).isDir())
        return makePrivateFolder(path);
    narrow(path);
    return path;
}

} // namespace

QString separateProfile()
{
    const QString profile = qEnvironmentVariable("QUORVANTA_PROFILE");
    return profile.isEmpty() ? profile : QDir::cleanPath(QDir(profile).absolutePath());
}

QString separateProfileKey()
{
    const QString profile = separateProfile();
    if (profile.isEmpty())
        return profile;
    static QMutex making;
    // Without the lock, two threads could both find no identity and return different keys.
    const QMutexLocker locker(&making);
    const QString path = profile + u"/identity"_s;
    QFile kept(path);
    if (kept.open(QIODevice::ReadOnly)) {
        const QString identity = QString::fromLatin1(kept.read(64)).trimmed();
        // A missing or unreadable identity, or one that is no UUID, falls through to be replaced
        // by a new one. The 64 bytes read leave room for the 36 characters of a UUID.
        if (!QUuid::fromString(identity).isNull())
            return profile + u'#' + identity;
    }
    const QString identity = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!QFileInfo(profile).isDir())
        makePrivateFolder(profile);
    QSaveFile made(path);
    const bool isWritten = made.open(QIODevice::WriteOnly) && made.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        && made.write(identity.toLatin1()) >= 0 && made.commit();
    if (!isWritten)
        throw Failure(text("无法写入配置文件“%1”。", "The profile's identity “%1” can’t be written.").arg(path));
    return profile + u'#' + identity;
}

QString configFolder()
{
    return makeFolder(ownFolderIn(QStandardPaths::GenericConfigLocation, u"config"));
}

QString dataFolder()
{
    return makeFolder(ownFolderIn(QStandardPaths::GenericDataLocation, u"data"));
}

QString temporaryFolder()
{
    const QString cache = makePrivateFolder(ownFolderIn(QStandardPaths::GenericCacheLocation, u"cache"));
    // The cache folder gets its own call first, since makePrivateFolder() gives 0700 to the last
    // folder of a path, while mkpath() makes the parents with default permissions.
    return makePrivateFolder(cache + u"/Temporary"_s);
}

QString makePrivateFolder(const QString &path)
{
    // cleanPath() drops a trailing slash, with which lstat() would follow a link instead of seeing
    // it.
    const QByteArray name = QFile::encodeName(QDir::cleanPath(path));
    QDir().mkpath(QFileInfo(QDir::cleanPath(path)).path());
    ::mkdir(name.constData(), S_IRWXU);

    // mkdir() also fails when the folder exists, so its result is ignored and what now stands at
    // the path decides.
    struct stat status = {};
    const bool isOwnFolder =
        ::lstat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid();
    const bool isShared = (status.st_mode & (S_IRWXG | S_IRWXO)) != 0;
    if (!isOwnFolder || (isShared && ::chmod(name.constData(), S_IRWXU) != 0))
        throw Failure(text("无法使用文件夹“%1”。", "The folder “%1” can’t be used.").arg(path));
    return path;
}
