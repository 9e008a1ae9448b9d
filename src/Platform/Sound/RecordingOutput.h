#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <future>

/// A new private file that grows by whole pieces and is pushed to the disk as it grows, so that a crash, a power cut or
/// a full disk leaves it ending on a piece. Failures are `std::system_error`.
class RecordingOutput {
public:
    /// Creates the file with its first piece, or leaves nothing behind.
    RecordingOutput(const QString &path, QByteArrayView header);
    ~RecordingOutput();
    Q_DISABLE_COPY_MOVE(RecordingOutput)

    qint64 size() const { return m_size; }

    /// Adds all of the piece or none of it.
    void append(QByteArrayView piece);
    void overwrite(qint64 offset, QByteArrayView bytes);

    /// Returns once all that was written is on the disk.
    void sync();

private:
    void syncInBackgroundIfDue();

    int m_descriptor;
    qint64 m_size = 0;
    std::chrono::steady_clock::time_point m_nextSync;
    std::future<int> m_backgroundSync;
};
