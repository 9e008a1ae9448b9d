/*
 * Builds the MP4 boxes of a recording as byte arrays, from small helpers that nest fields into
 * boxes; it does no file access itself. A recording starts with fragmentedHeader(), followed by
 * pairs of fragmentHeader() and packets. At the end index() describes the same packets in ordinary
 * sample tables, and mediaHeader() turns what lies before it into one media box. Times are counted
 * in samples of one channel, as the time scale is the sample rate.
 */
#include "Platform/Sound/Mp4Boxes.h"

#include "Platform/Sound/AacEncoder.h"

#include <QtEndian>

namespace mp4 {
namespace {

constexpr int trackID = 1;
constexpr int boxHeaderSize = 8;
constexpr int packetFrames = AacEncoder::packetFrames;
constexpr int fixedOne16 = 0x10000;
constexpr int fixedOne8 = 0x100;

// The value is cut to the field's width, so callers must pass one that fits. u16(258) gives the
// bytes 1 and 2.
template <class Field> QByteArray bigEndian(qint64 value)
{
    QByteArray bytes(sizeof(Field), Qt::Uninitialized);
    qToBigEndian(Field(value), bytes.data());
    return bytes;
}
constexpr auto u8 = bigEndian<quint8>;
constexpr auto u16 = bigEndian<quint16>;
constexpr auto u32 = bigEndian<quint32>;

QByteArray zeros(int count)
{
    return {count, '\0'};
}

QByteArray box(const char *type, const QByteArrayList &fields)
{
    const QByteArray body = fields.join();
    // The size counts the header too, so an empty box says 8.
    return u32(boxHeaderSize + body.size()) + type + body;
}

/// A box that begins with a version, always 0 here, and flags.
QByteArray fullBox(const char *type, const QByteArrayList &fields, int flags = 0)
{
    return box(type, {u32(flags), fields.join()});
}

QByteArray descriptor(int tag, const QByteArrayList &fields)
{
    const QByteArray body = fields.join();
    // The length is a single byte, which in this format holds at most 127. With a configuration of
    // 2 bytes, the decoder's body is 13 + 4 = 17.
    return u8(tag) + u8(body.size()) + body;
}

QByteArray identityMatrix()
{
    constexpr int fixedOne30 = 0x40000000;
    // Nine values in 36 bytes: the last is in 2.30 fixed point, the others in 16.16, hence the two
    // different ones.
    return u32(fixedOne16) + zeros(12) + u32(fixedOne16) + zeros(12) + u32(fixedOne30);
}

QByteArray sampleDescription(const Track &track)
{
    enum Tag { elementaryStream = 3, decoderConfig, decoderSpecific, syncLayer };
    constexpr int mpeg4Audio = 0x40;
    constexpr int audioStream = 0x15;
    constexpr int mp4SyncLayer = 2;
    constexpr int bitsPerSample = 16;

    const QByteArray decoder = descriptor(decoderConfig,
        {u8(mpeg4Audio), u8(audioStream), zeros(3), u32(track.bitRate), u32(track.bitRate),
            descriptor(decoderSpecific, {track.decoderConfiguration})});
    const QByteArray stream =
        descriptor(elementaryStream, {u16(trackID), zeros(1), decoder, descriptor(syncLayer, {u8(mp4SyncLayer)})});
    // The sample rate is a 16.16 number, written as its whole part and two zero bytes, so it must
    // stay below 65536.
    const QByteArray entry = box("mp4a",
        {zeros(6), u16(1), zeros(8), u16(track.format.channels), u16(bitsPerSample), zeros(4),
            u16(track.format.sampleRate), zeros(2), fullBox("esds", {stream})});
    return fullBox("stsd", {u32(1), entry});
}

QByteArray sampleTable(const Track &track, const PacketTable &table)
{
    const qint64 packets = std::ssize(table.sizes);
    QByteArray sizes;
    for (const quint16 size : table.sizes)
        sizes += u32(size);

    QByteArray offsets;
    QByteArrayList runLengths; // Listed only where the length changes.
    // Starting from length 0 makes the first run count as a change. Runs of 16, 16 and 5 packets
    // give two entries: from run 1, 16 packets; from run 3, 5 packets.
    for (qint64 number = 0, length = 0; const PacketTable::Run &run : table.runs) {
        ++number;
        offsets += u32(run.offset);
        if (std::exchange(length, run.packets) != run.packets)
            runLengths += u32(number) + u32(length) + u32(1);
    }

    return box("stbl",
        {
            sampleDescription(track),
            fullBox("stts", {packets ? u32(1) + u32(packets) + u32(packetFrames) : u32(0)}),
            fullBox("stsc", {u32(runLengths.size()), runLengths.join()}),
            fullBox("stsz", {u32(0), u32(packets), sizes}),
            fullBox("stco", {u32(std::ssize(table.runs)), offsets}),
        });
}

QByteArray media(const Track &track, const PacketTable &table)
{
    constexpr int undeterminedLanguage = 0x55c4;
    constexpr int inThisFile = 1;
    // This counts the priming packet as well, unlike the `frames` in the movie and track headers.
    const qint64 duration = std::ssize(table.sizes) * packetFrames;
    const QByteArray location = box("dinf", {fullBox("dref", {u32(1), fullBox("url ", {}, inThisFile)})});
    return box("mdia",
        {
            fullBox(
                "mdhd", {zeros(8), u32(track.format.sampleRate), u32(duration), u16(undeterminedLanguage), zeros(2)}),
            fullBox("hdlr", {zeros(4), "soun", zeros(13)}),
            box("minf", {fullBox("smhd", {zeros(4)}), location, sampleTable(track, table)}),
        });
}

QByteArray movieHeader(const Track &track, qint64 frames)
{
    return fullBox("mvhd",
        {zeros(8), u32(track.format.sampleRate), u32(frames), u32(fixedOne16), u16(fixedOne8), zeros(10),
            identityMatrix(), zeros(24), u32(trackID + 1)});
}

QByteArray trackHeader(qint64 frames)
{
    constexpr int enabledInMovie = 3;
    return fullBox("tkhd",
        {zeros(8), u32(trackID), zeros(4), u32(frames), zeros(12), u16(fixedOne8), zeros(2), identityMatrix(),
            zeros(8)},
        enabledInMovie);
}

} // namespace

// The caller rewrites this header in place as the recording grows, so its size must not depend on
// `frames`; the fields that hold it have a fixed width. The empty "free" box reserves the eight
// bytes that mediaHeader() later replaces.
QByteArray fragmentedHeader(const Track &track, qint64 frames)
{
    const QByteArray fileType = box("ftyp", {"M4A ", u32(0), "M4A ", "isom", "iso5"});
    Q_ASSERT(fileType.size() == mediaHeaderOffset);
    // The default duration given here lets the fragments list only packet sizes.
    const QByteArray defaults = fullBox("trex", {u32(trackID), u32(1), u32(packetFrames), zeros(8)});
    const QByteArray fragments = box("mvex", {fullBox("mehd", {u32(frames)}), defaults});
    return fileType + box("free", {})
        + box("moov", {movieHeader(track, frames), box("trak", {trackHeader(frames), media(track, {})}), fragments});
}

// `table` must hold only the packets before this fragment, since it gives the start time and the
// sequence number. After one run of 16 packets, the next starts at 16 * 1024 = 16384 with number
// 2.
QByteArray fragmentHeader(const PacketTable &table, const QByteArrayList &packets)
{
    constexpr int offsetsFromFragment = 0x20000;
    constexpr int hasOffsetAndSizes = 0x201;

    QByteArray sizes;
    qint64 total = 0;
    for (const QByteArray &packet : packets) {
        sizes += u32(packet.size());
        total += packet.size();
    }
    const auto description = [&](qint64 dataOffset) {
        const QByteArray track = box("traf",
            {
                fullBox("tfhd", {u32(trackID)}, offsetsFromFragment),
                fullBox("tfdt", {u32(std::ssize(table.sizes) * packetFrames)}),
                fullBox("trun", {u32(packets.size()), u32(dataOffset), sizes}, hasOffsetAndSizes),
            });
        return box("moof", {fullBox("mfhd", {u32(std::ssize(table.runs) + 1)}), track});
    };
    // The offset runs from the start of "moof" to the first packet, so it depends on that box's
    // own size. A trial with 0 measures it, as the field is 4 bytes whatever its value. For 16
    // packets the box takes 148 bytes and the offset is 156. The packets themselves are left to
    // the caller to append.
    return description(description(0).size() + boxHeaderSize) + u32(boxHeaderSize + total) + "mdat";
}

QByteArray index(const Track &track, const PacketTable &table, qint64 frames)
{
    // Playback starts 1024 samples into the media, past the priming packet, and lasts `frames`. Of
    // 3 packets, or 3072 samples, at most 2048 are heard.
    const QByteArray skipPriming = fullBox("elst", {u32(1), u32(frames), u32(packetFrames), u32(fixedOne16)});
    return box("moov",
        {movieHeader(track, frames),
            box("trak", {trackHeader(frames), box("edts", {skipPriming}), media(track, table)})});
}

QByteArray mediaHeader(qint64 end)
{
    // The media box stretches from the former "free" box to `end`, swallowing the old "moov" and
    // the fragment headers. Players then see only the index behind it, whose offsets count from
    // the start of the file and stay valid.
    return u32(end - mediaHeaderOffset) + "mdat";
}

} // namespace mp4
