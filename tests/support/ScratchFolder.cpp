/*
 * Lays out files, links and pipes in a temporary folder and removes them at the end. The makers go
 * through prepared(), directly or by way of write(), which creates the parent folders, and made()
 * turns a failure into an exception, so a test does not go on with half a layout.
 */
#include "support/ScratchFolder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

namespace {

QString made(bool succeeded, const QString &path)
{
    if (!succeeded)
        throw std::runtime_error("Could not make " + path.toStdString());
    return path;
}

} // namespace

ScratchFolder::~ScratchFolder()
{
    // A test may lay out a name that is not UTF-8 on purpose, and Qt cannot remove that.
    std::error_code ignored;
    // The error code overload keeps the destructor from throwing.
    std::filesystem::remove_all(QFile::encodeName(m_folder.path()).toStdString(), ignored);
}

QString ScratchFolder::path(const QString &name) const
{
    // The canonical form resolves links in the temporary folder's own path, so results can be
    // compared with resolved paths. An empty name gives the folder itself, without a trailing
    // slash.
    return QDir::cleanPath(QDir(m_folder.path()).canonicalPath() + u'/' + name);
}

QString ScratchFolder::write(const QString &name, const QByteArray &content) const
{
    QFile file(prepared(name));
    // A short write counts as a failure too.
    return made(file.open(QIODevice::WriteOnly) && file.write(content) == content.size(), file.fileName());
}

QString ScratchFolder::writeDated(const QString &name, const QDateTime &modifiedAt) const
{
    QFile file(write(name));
    // The time can be set on an open file alone, and appending keeps the content that was just
    // written.
    return made(file.open(QIODevice::Append) && file.setFileTime(modifiedAt, QFile::FileModificationTime), path(name));
}

QString ScratchFolder::writeSparse(const QString &name, qint64 size) const
{
    return made(QFile::resize(write(name, {}), size), path(name));
}

QString ScratchFolder::makeLink(const QString &name, const QString &target) const
{
    return made(QFile::link(target, prepared(name)), path(name));
}

QString ScratchFolder::makePipe(const QString &name) const
{
    return made(mkfifo(QFile::encodeName(prepared(name)).constData(), S_IRUSR | S_IWUSR) == 0, path(name));
}

QString ScratchFolder::prepared(const QString &name) const
{
    return made(QDir().mkpath(QFileInfo(path(name)).path()), path(name));
}
