#include "Platform/Sound/Resampler.h"

#include <algorithm>
#include <cmath>
#include <speex/speex_resampler.h>

namespace {

constexpr size_t spareOutput = 64;
/// The grade meant for speech. Filtering is the largest cost of a live session, and the usual grade costs two thirds
/// more.
constexpr int filterQuality = SPEEX_RESAMPLER_QUALITY_VOIP;

qint16 toSixteenBits(float sample)
{
    constexpr float fullScale = 32768;
    return qint16(std::lrint(std::clamp(sample * fullScale, -fullScale, fullScale - 1)));
}

} // namespace

Resampler::Resampler(int inputRate, int outputRate)
    : m_inputRate(inputRate),
      m_outputRate(outputRate),
      m_state(speex_resampler_init(1, quint32(inputRate), quint32(outputRate), filterQuality, nullptr),
          speex_resampler_destroy)
{
    Q_CHECK_PTR(m_state.get());
    speex_resampler_skip_zeros(m_state.get());
}

void Resampler::convert(std::span<const float> input, std::vector<qint16> &output)
{
    m_converted.resize(input.size() * size_t(m_outputRate) / size_t(m_inputRate) + spareOutput);
    auto inputCount = quint32(input.size());
    auto outputCount = quint32(m_converted.size());
    speex_resampler_process_float(m_state.get(), 0, input.data(), &inputCount, m_converted.data(), &outputCount);
    std::ranges::transform(std::span(m_converted).first(outputCount), std::back_inserter(output), toSixteenBits);
}
