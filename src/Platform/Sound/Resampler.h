#pragma once

#include "Platform/Sound/SampleRateConverter.h"

#include <memory>
#include <span>
#include <vector>

/// Converts one unbroken mono signal to another sample rate and to 16 bits. It holds back only about two milliseconds,
/// and the pieces that it returns join without a seam.
class Resampler {
public:
    /// Both rates must be above zero. Throws Failure if the converter cannot be loaded, which `load` tells sooner.
    Resampler(int inputRate, int outputRate);

    /// Loads the converter, which is loaded on first use otherwise. Throws Failure. Callable from any thread.
    static void load();

    int inputRate() const { return m_inputRate; }

    /// Adds the converted samples to the end of `output`.
    void convert(std::span<const float> input, std::vector<qint16> &output);

private:
    int m_inputRate;
    int m_outputRate;
    std::unique_ptr<SampleRateConverter> m_state;
    std::vector<float> m_converted;
};
