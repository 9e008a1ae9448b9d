/*
 * Writes a file at explicit offsets through one descriptor, with `m_size` as the end of the last
 * complete piece. `append` writes there, starts a sync on another thread when one is due, and only
 * then moves the end on; a failure cuts the file back to it.
 */
#include "Platform/Sound/RecordingOutput.h"

#include "Core/Literals.h"

#include <QFile>

#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr auto syncInterval = 3s;

[[noreturn]] void throwLastError()
{
    throw std::system_error(errno, std::generic_category());
}

} // namespace

RecordingOutput::RecordingOutput(const QString &path, QByteArrayView header)
    : m_descriptor(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600))
{
    if (m_descriptor < 0)
        throwLastError();
    try {
        append(header);
    } catch (const std::system_error &) {
        ::close(m_descriptor);
        QFile::remove(path);
        throw;
    }
}

RecordingOutput::~RecordingOutput()
{
    // The sync's thread uses the descriptor, so it must end before the close.
    if (m_backgroundSync.valid())
        m_backgroundSync.wait();
    ::close(m_descriptor);
}

void RecordingOutput::append(QByteArrayView piece)
{
    try {
        overwrite(m_size, piece);
        syncInBackgroundIfDue();
    } catch (const std::system_error &) {
        std::ignore = ::ftruncate(m_descriptor, m_size);
        throw;
    }
    m_size += piece.size();
}

void RecordingOutput::overwrite(qint64 offset, QByteArrayView bytes)
{
    // `pwrite` may take less than asked: of 10 bytes at offset 100, 4 written leave 6 for offset
    // 104.
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(m_descriptor, bytes.data(), size_t(bytes.size()), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throwLastError();
        offset += written;
        bytes = bytes.sliced(written);
    }
}

void RecordingOutput::sync()
{
    if (::fdatasync(m_descriptor) != 0)
        throwLastError();
}

// A busy disk can take longer over a sync than the recorder can hold its audio back, hence the thread.
void RecordingOutput::syncInBackgroundIfDue()
{
    const auto now = std::chrono::steady_clock::now();
    if (now < m_nextSync)
        return;
    if (m_backgroundSync.valid()) {
        // A sync still running is left alone: replacing its future would wait for it. `m_nextSync`
        // stays in the past, so the next `append` looks again.
        if (m_backgroundSync.wait_for(0s) != std::future_status::ready)
            return;
        // `get` empties the future, so an error fails one `append` and the next can start a new
        // sync.
        if (const int error = m_backgroundSync.get())
            throw std::system_error(error, std::generic_category());
    }
    m_nextSync = now + syncInterval;
    m_backgroundSync = std::async(std::launch::async, [this] { return ::fdatasync(m_descriptor) == 0 ? 0 : errno; });
}
