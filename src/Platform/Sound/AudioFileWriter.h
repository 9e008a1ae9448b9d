#pragma once

#include <QString>

#include <memory>
#include <span>

struct AudioFormat {
    int sampleRate = 0;
    int channels = 0;
};

/// Writes a recording so that the file can be played at every moment, closed or not. It blocks, so it belongs on a
/// thread of its own. Failures are `std::runtime_error`, and leave what was written before them intact.
class AudioFileWriter {
public:
    virtual ~AudioFileWriter() = default;

    /// Takes interleaved samples.
    virtual void write(std::span<const qint16> samples) = 0;
    /// Completes the file. Worth calling after a failed write too.
    virtual void close() = 0;

    virtual QString path() const = 0;
    /// How much audio the file holds, in samples of one channel.
    virtual qint64 framesKept() const = 0;
};

/// Creates `stem` + ".m4a" for AAC, or `stem` + ".wav" where that fails.
std::unique_ptr<AudioFileWriter> createAudioFile(const QString &stem, AudioFormat format);
