/*
 * Reads, writes and copies whole files, and turns what goes wrong into a Failure in the
 * interface's language. Reads go through openForReading() and readUpTo(), which throw on error.
 * Writes go through replaceFile(), whose callers supply a function that fills a QSaveFile, so the
 * old contents stay until the commit.
 */
#include "Platform/Files.h"

#include "Core/Phrase.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {

/// Qt gives the system's reasons in English only.
QString inInterfaceLanguage(const QString &reason)
{
    constexpr std::pair<int, const char *> commonReasons[]{
        {ENOENT, "文件或文件夹不存在"}, {EACCES, "没有访问权限"}, {ENOSPC, "磁盘空间不足"}, {EROFS, "磁盘为只读"}};
    for (const auto &[code, chinese] : commonReasons) {
        // The reason arrives as text, so it is recognised by comparing it with the system's
        // wording for each code; one that matches none stays as it is.
        if (isChineseInterface() && reason == qt_error_string(code))
            return QString::fromUtf8(chinese);
    }
    return reason;
}

Failure writeFailure(const QSaveFile &file)
{
    return saveFailure(file.fileName(), file.errorString());
}

void openForReading(QFile &file)
{
    const QFileInfo info(file);
    // Checked before opening, because opening a FIFO for reading waits for a writer. A missing
    // file passes, so that open() reports why.
    if (info.exists() && !info.isFile())
        throw readFailure(file.fileName(), text("不是普通文件", "Not a regular file"));
    if (!file.open(QIODevice::ReadOnly))
        throw readFailure(file.fileName(), file.errorString());
}

QByteArray readUpTo(QFile &file, qint64 limit)
{
    QByteArray bytes = file.read(limit);
    // read() gives empty bytes both at the end and on failure; without this check, readInBlocks()
    // would take an error for the end of the file.
    if (file.error() != QFile::NoError)
        throw readFailure(file.fileName(), file.errorString());
    return bytes;
}

/// `fill` writes the new contents; they take the old ones' place only if all went well.
template <class Fill> void replaceFile(const QString &path, Fill fill)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw writeFailure(file);
    // If this throws, the QSaveFile is destroyed uncommitted and the old file remains.
    fill(file);
    // commit() does not notice when its own flush fails.
    if (!file.flush() || !file.commit())
        throw writeFailure(file);
}

// Must run before the first write, so that the contents never lie in the temporary file under
// wider permissions.
void makePrivate(QSaveFile &file)
{
    if (!file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        throw writeFailure(file);
}

void fillFrom(const QString &source, QSaveFile &file)
{
    readInBlocks(source, [&](const QByteArray &block) {
        if (file.write(block) != block.size())
            throw writeFailure(file);
    });
}

} // namespace

QByteArray readFile(const QString &path, qint64 limit)
{
    QFile file(path);
    openForReading(file);
    // The default limit is the largest qint64, so the size bounds the read: a limit of 10 on a
    // 4-byte file asks for 4.
    return readUpTo(file, std::min(limit, file.size()));
}

void readInBlocks(const QString &path, const std::function<void(const QByteArray &)> &visit)
{
    constexpr qint64 blockSize = 1 << 20;
    QFile file(path);
    openForReading(file);
    // A file of 2.5 MiB arrives as blocks of 1, 1 and 0.5 MiB, then an empty read ends the loop;
    // an empty file never reaches `visit`.
    for (QByteArray block; !(block = readUpTo(file, blockSize)).isEmpty();)
        visit(block);
}

void writePrivateFile(const QString &path, const QByteArray &bytes)
{
    replaceFile(path, [&](QSaveFile &file) {
        makePrivate(file);
        // The result can go unchecked, as QSaveFile remembers a failed write and then refuses to
        // commit.
        file.write(bytes);
    });
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    replaceFile(path, [&](QSaveFile &file) { file.write(bytes); });
}

void copyFileContents(const QString &source, const QString &destination)
{
    replaceFile(destination, [&](QSaveFile &file) { fillFrom(source, file); });
}

void copyToPrivateFile(const QString &source, const QString &destination)
{
    replaceFile(destination, [&](QSaveFile &file) {
        makePrivate(file);
        fillFrom(source, file);
    });
}

Failure readFailure(const QString &path, const Phrase &reason)
{
    return Failure(text("无法读取“%1”：%2", "Couldn’t read “%1”: %2").arg(QFileInfo(path).fileName(), reason));
}

Failure readFailure(const QString &path, const QString &reason)
{
    return readFailure(path, Phrase([reason] { return inInterfaceLanguage(reason); }));
}

Failure saveFailure(const QString &path, const QString &reason)
{
    return Failure(text("无法保存“%1”：%2", "Couldn’t save “%1”: %2").arg(QFileInfo(path).fileName(), Phrase([reason] {
        return inInterfaceLanguage(reason);
    })));
}
