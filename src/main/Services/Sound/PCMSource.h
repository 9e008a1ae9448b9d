#pragma once

#include "Platform/Sound/Resampler.h"

#include <QByteArray>

#include <functional>
#include <optional>

class LiveAudioRecorder;

/// Converts the audio of one device and cuts it into frames (see `AudioFrame`). It is fed by one capture thread, and
/// calls its outputs there.
class PCMSource {
public:
    /// Each is optional.
    struct Outputs {
        std::function<void(QByteArray frame)> sink;
        std::shared_ptr<LiveAudioRecorder> recorder;
        std::function<void(int channel, double level)> onLevel;
    };

    PCMSource(quint8 channel, Outputs outputs) : m_channel(channel), m_outputs(std::move(outputs)) {}

    /// Takes mono samples. The rate may differ from one call to the next.
    void consume(std::span<const float> samples, int sampleRate);

private:
    void deliver(std::span<const qint16> chunk) const;

    quint8 m_channel;
    Outputs m_outputs;
    std::optional<Resampler> m_converter;
    std::vector<qint16> m_buffer; ///< Less than a frame, between calls.
};
