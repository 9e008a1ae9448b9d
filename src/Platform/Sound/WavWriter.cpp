/*
 * Writes samples behind a header that first declares zero frames. `write` appends the samples
 * before it rewrites the header with the new total, so the header never counts samples that are
 * not yet written.
 */
#include "Platform/Sound/WavWriter.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace {

QByteArray header(AudioFormat format, qint64 frames)
{
    constexpr quint32 formatChunkSize = 16;
    // The bytes after the RIFF size field: 8 + 4 + 16 for the format part, 8 for "data" and its
    // size.
    constexpr quint32 restOfHeaderSize = 36;
    constexpr quint16 linearPCM = 1;
    constexpr quint16 bitsPerSample = 16;
    // Stereo gives 2 * 16 / 8 = 4 bytes, so 100 frames make 400 bytes of data.
    const auto frameSize = quint16(format.channels * bitsPerSample / 8);
    const auto dataSize = quint32(frames * frameSize);

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << restOfHeaderSize + dataSize;
    out.writeRawData("WAVEfmt ", 8);
    out << formatChunkSize << linearPCM << quint16(format.channels) << quint32(format.sampleRate)
        << quint32(format.sampleRate * frameSize) << frameSize << bitsPerSample;
    out.writeRawData("data", 4);
    out << dataSize;
    return bytes;
}

} // namespace

WavWriter::WavWriter(const QString &path, AudioFormat format)
    : m_path(path), m_format(format), m_output(path, header(format, 0))
{}

void WavWriter::write(std::span<const qint16> samples)
{
    QByteArray bytes(qsizetype(samples.size_bytes()), Qt::Uninitialized);
    qToLittleEndian<qint16>(samples.data(), std::ssize(samples), bytes.data());
    m_output.append(bytes);
    // `samples` counts each channel's values: 960 in stereo add 480 frames.
    m_frames += std::ssize(samples) / m_format.channels;
    m_output.overwrite(0, header(m_format, m_frames));
}
