#pragma once

#include "Platform/Sound/AudioFileWriter.h"

#include <QByteArrayList>

/// Turns samples into raw AAC-LC packets. It lives in a plug-in, as the codec library is slow to load. Failures are
/// `std::runtime_error`.
class AacEncoder {
public:
    /// The samples of one channel in a packet. The first packet only primes the decoder.
    static constexpr int packetFrames = 1024;

    virtual ~AacEncoder() = default;

    /// What a decoder must be told about the stream (the AudioSpecificConfig).
    virtual QByteArray decoderConfiguration() const = 0;
    /// Takes interleaved samples, and returns the packets that they complete.
    virtual QByteArrayList encode(std::span<const qint16> samples) = 0;
    /// Returns the last packets.
    virtual QByteArrayList finish() = 0;
};

/// What the "AacEncoder" plug-in provides.
class AacEncoderFactory {
public:
    virtual ~AacEncoderFactory() = default;
    virtual std::unique_ptr<AacEncoder> create(AudioFormat format, int bitRate) = 0;
};
