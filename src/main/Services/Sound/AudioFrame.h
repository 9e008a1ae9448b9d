#pragma once

#include <QtGlobal>

/// The one format of live audio: 16 kHz mono, signed 16-bit little-endian, in frames of 200 ms that begin with a
/// channel byte.
struct AudioFrame {
    static constexpr int sampleRate = 16'000;
    static constexpr int samples = 3200;
    static constexpr int size = 1 + samples * sizeof(qint16);

    static constexpr quint8 systemChannel = 0;
    static constexpr quint8 microphoneChannel(bool withSystemAudio) { return withSystemAudio ? 1 : 0; }
};
