#pragma once

#include "Platform/Sound/AudioFileWriter.h"
#include "Platform/Sound/RecordingOutput.h"

/// 16-bit PCM in a WAV file whose header is kept true after every write.
class WavWriter final : public AudioFileWriter {
public:
    WavWriter(const QString &path, AudioFormat format);

    void write(std::span<const qint16> samples) override;
    void close() override { m_output.sync(); }
    QString path() const override { return m_path; }
    qint64 framesKept() const override { return m_frames; }

private:
    QString m_path;
    AudioFormat m_format;
    RecordingOutput m_output;
    qint64 m_frames = 0;
};
