#pragma once

#include <QtGlobal>

#include <memory>

/// One unbroken mono signal converted to another sample rate, for `Resampler`.
class SampleRateConverter {
public:
    virtual ~SampleRateConverter() = default;
    /// Converts up to `inputCount` samples into up to `outputCount`, and sets both to the numbers taken and given.
    virtual void convert(const float *input, quint32 &inputCount, float *output, quint32 &outputCount) = 0;
};

/// What the "Resampler" plug-in provides: Speex's resampler, which only a live session needs, and only for rates whose
/// phases are too many for `PolyphaseConverter`.
class SampleRateConverterFactory {
public:
    virtual ~SampleRateConverterFactory() = default;
    /// Both rates must be above zero.
    virtual std::unique_ptr<SampleRateConverter> create(int inputRate, int outputRate) = 0;
};
