#pragma once

#include <QByteArray>
#include <optional>

/// Cuts a body that arrives in arbitrary pieces into lines. CR, LF and CR LF each end one line.
class LineSplitter {
public:
    /// A longer line fails with `AppError::invalidResponse`, so that a body without line ends cannot fill the memory.
    static constexpr qsizetype maximumLineBytes = qsizetype{32} * 1024 * 1024;

    /// Lines of a stream whose each line is small may be given a lower bound.
    explicit LineSplitter(qsizetype longestLine = maximumLineBytes) : m_longestLine(longestLine) {}

    /// Consumes `bytes` up to the next line end and returns that line. Returns nothing when they run out first.
    std::optional<QByteArray> next(QByteArrayView &bytes);

    /// The line that has begun but not ended.
    QByteArray takeRest();

private:
    qsizetype m_longestLine;
    QByteArray m_lineBytes;
    bool m_previousWasCR = false;
};
