#pragma once

#include <QtGlobal>

#include <memory>
#include <span>
#include <vector>

struct SpeexResamplerState_;

/// Converts one unbroken mono signal to another sample rate and to 16 bits. It holds back only about two milliseconds,
/// and the pieces that it returns join without a seam.
class Resampler {
public:
    /// Both rates must be above zero.
    Resampler(int inputRate, int outputRate);

    int inputRate() const { return m_inputRate; }

    /// Adds the converted samples to the end of `output`.
    void convert(std::span<const float> input, std::vector<qint16> &output);

private:
    int m_inputRate;
    int m_outputRate;
    std::unique_ptr<SpeexResamplerState_, void (*)(SpeexResamplerState_ *)> m_state;
    std::vector<float> m_converted;
};
