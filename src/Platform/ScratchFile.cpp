/*
 * Keeps a temporary file open from construction, appends to it and can move it to a lasting place;
 * destruction removes whatever still has its path.
 */
#include "Platform/ScratchFile.h"

#include "Core/Phrase.h"
#include "Core/TextRules.h"
#include "Platform/Files.h"
#include "Platform/Folders.h"

#include <QThreadPool>

namespace {

Failure writeFailure(const QFile &file)
{
    return Failure(text("无法写入临时文件：%1", "Couldn’t write a temporary file: %1").arg(file.errorString()));
}

} // namespace

ScratchFile::ScratchFile() : m_path(temporaryFolder() + '/' + newUUID()), m_file(std::make_shared<QFile>(m_path))
{
    // Ties the QFile to no thread, as workers write to it and a pool thread closes it.
    m_file->moveToThread(nullptr);
    if (!m_file->open(QFile::WriteOnly | QFile::NewOnly | QFile::Unbuffered, QFile::ReadOwner | QFile::WriteOwner))
        throw writeFailure(*m_file);
}

ScratchFile::~ScratchFile()
{
    // Removing a file that is still open is quick. Freeing its blocks, at the last close, can take many frames.
    QFile::remove(m_path);
    // The lambda holds the file, so it outlives this object.
    QThreadPool::globalInstance()->start([file = std::move(m_file)] { file->close(); });
}

void ScratchFile::append(const QByteArray &bytes)
{
    if (m_file->write(bytes) != bytes.size())
        throw writeFailure(*m_file);
}

void ScratchFile::moveTo(const QString &destination)
{
    // After the move nothing lies at `m_path`, so the destructor removes nothing.
    QFile file(m_path);
    if (!file.rename(destination))
        throw saveFailure(destination, file.errorString());
}
