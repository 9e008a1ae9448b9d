#include "Platform/Sound/M4aWriter.h"

#include "Core/Literals.h"
#include "Platform/Plugin.h"

#include <QDebug>

#include <system_error>

namespace {

// Two hours of stereo come to 56 MiB, well inside the upload limit of 100.
constexpr int bitRatePerChannel = 32'000;
constexpr int packetsPerFragment = 16;

} // namespace

M4aWriter::M4aWriter(const QString &path, AudioFormat format)
    : m_path(path),
      m_encoder(loadPlugin<AacEncoderFactory>(u"AacEncoder"_s).create(format, bitRatePerChannel * format.channels)),
      m_track{format, bitRatePerChannel * format.channels, m_encoder->decoderConfiguration()},
      m_output(path, mp4::fragmentedHeader(m_track, 0))
{}

void M4aWriter::write(std::span<const qint16> samples)
{
    m_unwritten += m_encoder->encode(samples);
    m_framesTaken += std::ssize(samples) / m_track.format.channels;
    if (m_unwritten.size() >= packetsPerFragment)
        writeFragment();
}

void M4aWriter::close()
{
    m_unwritten += m_encoder->finish();
    if (!m_unwritten.isEmpty())
        writeFragment();
    try {
        writeIndex();
    } catch (const std::system_error &error) {
        // The fragments are complete without it.
        qWarning() << "The recording's index could not be written:" << error.what();
    }
}

qint64 M4aWriter::framesKept() const
{
    const qint64 audiblePackets = std::ssize(m_table.sizes) - 1;
    return std::clamp<qint64>(audiblePackets * AacEncoder::packetFrames, 0, m_framesTaken);
}

void M4aWriter::writeFragment()
{
    const QByteArray header = mp4::fragmentHeader(m_table, m_unwritten);
    const qint64 firstPacket = m_output.size() + header.size();
    m_output.append(header + m_unwritten.join());

    m_table.runs.push_back({quint32(firstPacket), quint32(m_unwritten.size())});
    for (const QByteArray &packet : std::exchange(m_unwritten, {}))
        m_table.sizes.push_back(quint16(packet.size()));

    // Should the file never be closed, this is all that tells a player how long it is.
    m_output.overwrite(0, mp4::fragmentedHeader(m_track, framesKept()));
}

void M4aWriter::writeIndex()
{
    const qint64 endOfMedia = m_output.size();
    m_output.append(mp4::index(m_track, m_table, framesKept()));
    m_output.sync(); // The index must be on the disk before the fragments are hidden.
    m_output.overwrite(mp4::mediaHeaderOffset, mp4::mediaHeader(endOfMedia));
}
