#pragma once

#include "Platform/Sound/AudioFileWriter.h"

#include <QByteArrayList>

#include <vector>

/// The byte layout of an MPEG-4 file with one AAC track (ISO/IEC 14496-12 and -14).
namespace mp4 {

struct Track {
    AudioFormat format;
    int bitRate = 0;
    QByteArray decoderConfiguration;
};

/// Where the packets lie in the file.
struct PacketTable {
    struct Run {
        quint32 offset;
        quint32 packets;
    };
    std::vector<quint16> sizes;
    std::vector<Run> runs; ///< One for each fragment.
};

/// The start of a file that goes on in fragments, `frames` samples in all. Its size does not depend on `frames`, and it
/// keeps room for `mediaHeader` at `mediaHeaderOffset`.
QByteArray fragmentedHeader(const Track &track, qint64 frames);

/// Describes the packets, which follow it directly, as the next fragment after those in `table`.
QByteArray fragmentHeader(const PacketTable &table, const QByteArrayList &packets);

/// The index of an ordinary, unfragmented file that plays for `frames` samples.
QByteArray index(const Track &track, const PacketTable &table, qint64 frames);

/// Declares everything from `mediaHeaderOffset` to `end` plain media data, which hides the fragments' own boxes.
QByteArray mediaHeader(qint64 end);
constexpr qint64 mediaHeaderOffset = 28;

} // namespace mp4
