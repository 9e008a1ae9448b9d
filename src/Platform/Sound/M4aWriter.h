#pragma once

#include "Platform/Sound/AacEncoder.h"
#include "Platform/Sound/Mp4Boxes.h"
#include "Platform/Sound/RecordingOutput.h"

/// AAC in an .m4a file. While it is open the file is a chain of one-second fragments, each playable once written.
/// Closing appends an index and rewrites eight bytes, which makes it an ordinary file without copying the audio.
class M4aWriter final : public AudioFileWriter {
public:
    M4aWriter(const QString &path, AudioFormat format);

    void write(std::span<const qint16> samples) override;
    void close() override;
    QString path() const override { return m_path; }
    qint64 framesKept() const override;

private:
    void writeFragment();
    void writeIndex();

    QString m_path;
    std::unique_ptr<AacEncoder> m_encoder;
    mp4::Track m_track;
    RecordingOutput m_output;
    mp4::PacketTable m_table;
    QByteArrayList m_unwritten;
    qint64 m_framesTaken = 0;
};
