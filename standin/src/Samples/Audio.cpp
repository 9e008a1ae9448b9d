/*
 * Builds a playable M4A recording in memory and reads the length of M4A and WAV files from their
 * headers. `hum` computes single samples, `packet` wraps 4096 of them as one ALAC packet, and the
 * box functions nest the tables that tell a player where those packets lie and how long they last.
 * `makeRecording` joins the parts. The constants at the top feed both the sound and the tables, so
 * a change to one of them reaches both.
 */
#include "Samples/Audio.h"

#include "Samples/Bytes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace standin {
namespace {

constexpr std::uint32_t sampleRate = 8000;
constexpr std::uint32_t samplesPerPacket = 4096;
constexpr std::uint32_t packetCount = 110;
constexpr std::uint32_t sampleCount = samplesPerPacket * packetCount;

std::int16_t hum(double time)
{
    constexpr double turnSeconds = 7, speakingSeconds = 6, syllableSeconds = 0.4, loudness = 5000;
    constexpr std::array melody{1.0, 1.125, 1.25, 1.125, 1.5, 1.25, 1.0};
    if (std::fmod(time, turnSeconds) >= speakingSeconds)
        return 0;

    const double voice = static_cast<int>(time / turnSeconds) % 2 == 0 ? 165 : 247;
    const double syllable = std::fmod(time, turnSeconds) / syllableSeconds;
    // At 8 s the second turn is 1 s old: the voice is 247 Hz and the syllable 2.5, so note 2
    // applies and the pitch is 247 * 1.25 = 308.75 Hz.
    const double pitch = voice * melody.at(static_cast<std::size_t>(syllable) % melody.size());
    // The swell is zero where two syllables meet, so the jump in pitch makes no click. It never
    // exceeds 1, which keeps samples within 5000 either way and inside 16 bits.
    const double swell = std::pow(std::sin(std::numbers::pi * syllable), 2);
    return static_cast<std::int16_t>(loudness * swell * std::sin(2 * std::numbers::pi * pitch * time));
}

/// An ALAC packet in its uncompressed form, which needs no encoder: 23 bits of header, the samples, a 3-bit end tag.
std::string packet(std::uint32_t index)
{
    std::string bytes;
    std::uint32_t pending = 0;
    int pendingBits = 0;
    // Appends the low `bits` of `value`. Whole bytes leave at once, so at most 7 bits wait and 16
    // more fit easily; bits already written are masked off.
    const auto put = [&](std::uint32_t value, int bits) {
        pending = pending << bits | value;
        for (pendingBits += bits; pendingBits >= 8; pendingBits -= 8)
            bytes += static_cast<char>(pending >> (pendingBits - 8) & 0xFF);
    };

    put(1, 23); // one channel, a whole packet, not compressed
    for (std::uint32_t sample = index * samplesPerPacket; sample < (index + 1) * samplesPerPacket; ++sample)
        put(static_cast<std::uint16_t>(hum(static_cast<double>(sample) / sampleRate)), 16);
    put(0b111, 3);
    // Header, samples and end tag make 65562 bits, which leaves 2 in the last byte. Six zero bits
    // fill it, so each packet has 8196 bytes.
    put(0, 8 - pendingBits);
    return bytes;
}

std::string box(std::string_view type, const std::string &payload)
{
    // The length counts its own four bytes and the four of the type, so an empty box has length 8.
    return bigEndian(payload.size() + 8) + std::string(type) + payload;
}

std::string words(std::initializer_list<std::size_t> values)
{
    std::string bytes;
    for (const std::size_t value : values)
        bytes += bigEndian(value);
    return bytes;
}

/// Describes one chunk of equal packets at `dataOffset`. The first word of most boxes is their version and flags.
std::string sampleTable(std::size_t packetSize, std::size_t dataOffset)
{
    constexpr std::size_t sixteenBitsUsualTuning = 0x0010'280A, usualLimitsOneChannel = 0x0E01'00FF,
                          monoSixteenBits = 0x0001'0010;
    const std::string codec = box(
        "alac", words({0, samplesPerPacket, sixteenBitsUsualTuning, usualLimitsOneChannel, packetSize, 0, sampleRate}));
    // The rate here is a 16.16 fixed-point number, hence the shift.
    const std::string format = box("alac", words({0, 1, 0, 0, monoSixteenBits, 0, sampleRate << 16}) + codec);
    return box("stbl",
        box("stsd", words({0, 1}) + format) + box("stts", words({0, 1, packetCount, samplesPerPacket}))
            + box("stsc", words({0, 1, 1, packetCount, 1})) + box("stsz", words({0, packetSize, packetCount}))
            + box("stco", words({0, 1, dataOffset})));
}

std::string movie(std::size_t packetSize, std::size_t dataOffset)
{
    constexpr std::size_t one = 0x0001'0000, fullVolume = 0x0100'0000, enabled = 3, noLanguage = 0x55C4'0000;
    const std::string identity = words({one, 0, 0, 0, one, 0, 0, 0, one << 14});
    const std::string dataInThisFile = box("dinf", box("dref", words({0, 1}) + box("url ", words({1}))));
    const std::string media = box("mdia",
        box("mdhd", words({0, 0, 0, sampleRate, sampleCount, noLanguage}))
            + box("hdlr", words({0, 0}) + "soun" + words({0, 0, 0, 0}))
            + box("minf", box("smhd", words({0, 0})) + dataInThisFile + sampleTable(packetSize, dataOffset)));
    // A track's duration counts in the movie's time scale. Movie and media both use the sample
    // rate as theirs, so `sampleCount` is right in all three headers.
    const std::string track =
        box("tkhd", words({enabled, 0, 0, 1, 0, sampleCount, 0, 0, 0, fullVolume}) + identity + words({0, 0}));
    return box("moov",
        box("mvhd",
            words({0, 0, 0, sampleRate, sampleCount, one, fullVolume, 0, 0}) + identity + words({0, 0, 0, 0, 0, 0, 2}))
            + box("trak", track + media));
}

std::string makeRecording()
{
    std::string packets;
    for (std::uint32_t index = 0; index < packetCount; ++index)
        packets += packet(index);

    const std::size_t packetSize = packets.size() / packetCount;
    const std::string type = box("ftyp", "M4A " + words({0}) + "M4A isom");
    // The movie box must hold the offset of data that follows it. The offset is a word of fixed
    // width, so a trial box with offset 0 already has the final size.
    const std::size_t dataOffset = type.size() + movie(packetSize, 0).size() + box("mdat", {}).size();
    return type + movie(packetSize, dataOffset) + box("mdat", packets);
}

std::optional<double> ratio(std::uint64_t amount, std::uint64_t perSecond)
{
    return amount > 0 && perSecond > 0 ? std::optional(static_cast<double>(amount) / static_cast<double>(perSecond))
                                       : std::nullopt;
}

} // namespace

const std::string &sampleRecording()
{
    static const std::string file = makeRecording();
    return file;
}

std::optional<double> audioDuration(std::string_view file)
{
    constexpr std::size_t waveHeaderSize = 44, byteRateAt = 28, timeScaleAt = 16, durationAt = 20;
    // The length is the data after the header over the bytes per second: 32044 bytes at 16000 a
    // second last 2 s.
    if (file.starts_with("RIFF") && file.size() > waveHeaderSize)
        return ratio(file.size() - waveHeaderSize, readLittleEndian(file.substr(byteRateAt, 4)));
    // Positions count from the box's name, past version, flags and two 32-bit times. The sample
    // recording yields 450560 / 8000 = 56.32 s.
    if (const auto header = file.find("mvhd"); header != file.npos && header + durationAt + 4 <= file.size())
        return ratio(
            readBigEndian(file.substr(header + durationAt, 4)), readBigEndian(file.substr(header + timeScaleAt, 4)));
    return std::nullopt;
}

} // namespace standin
