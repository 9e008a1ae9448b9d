#include "Platform/Sound/Resampler.h"

#include "Core/Literals.h"
#include "Platform/Plugin.h"
#include "Platform/Sound/PolyphaseConverter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t spareOutput = 64;

SampleRateConverterFactory &converters()
{
    return loadPlugin<SampleRateConverterFactory>(u"Resampler"_s);
}

/// The rates of most devices have a table of phases small enough to work out at once, and the filter costs a quarter
/// of the plug-in's then, which interpolates between the rows of a coarser table.
std::unique_ptr<SampleRateConverter> converter(int inputRate, int outputRate)
{
    if (auto polyphase = PolyphaseConverter::create(inputRate, outputRate))
        return polyphase;
    return converters().create(inputRate, outputRate);
}

qint16 toSixteenBits(float sample)
{
    constexpr float fullScale = 32768;
    return qint16(std::lrint(std::clamp(sample * fullScale, -fullScale, fullScale - 1)));
}

} // namespace

Resampler::Resampler(int inputRate, int outputRate)
    : m_inputRate(inputRate), m_outputRate(outputRate), m_state(converter(inputRate, outputRate))
{}

void Resampler::load()
{
    std::ignore = converters();
}

void Resampler::convert(std::span<const float> input, std::vector<qint16> &output)
{
    m_converted.resize(input.size() * size_t(m_outputRate) / size_t(m_inputRate) + spareOutput);
    auto inputCount = quint32(input.size());
    auto outputCount = quint32(m_converted.size());
    m_state->convert(input.data(), inputCount, m_converted.data(), outputCount);
    std::ranges::transform(std::span(m_converted).first(outputCount), std::back_inserter(output), toSixteenBits);
}
