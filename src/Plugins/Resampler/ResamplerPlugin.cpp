/*
 * Converts the rate of one channel of float samples with Speex. The factory makes a converter for
 * each pair of rates, and its filter state carries over from call to call, so a converter serves
 * one continuous stream.
 */
#include "Platform/Plugin.h"
#include "Platform/Sound/SampleRateConverter.h"

#include <speex/speex_resampler.h>

namespace {

/// The grade meant for speech. Filtering is the largest cost of a live session, and the usual grade costs two thirds
/// more.
constexpr int filterQuality = SPEEX_RESAMPLER_QUALITY_VOIP;

class SpeexConverter final : public SampleRateConverter {
public:
    SpeexConverter(int inputRate, int outputRate)
        : m_state(speex_resampler_init(1, quint32(inputRate), quint32(outputRate), filterQuality, nullptr),
              speex_resampler_destroy)
    {
        Q_CHECK_PTR(m_state.get());
        // Drops the silence of the filter's delay from the output, and so must come before the
        // first samples.
        speex_resampler_skip_zeros(m_state.get());
    }

    void convert(const float *input, quint32 &inputCount, float *output, quint32 &outputCount) override
    {
        // Both counts go in as samples offered and room, and come back as samples used and
        // written: from 48000 to 16000, 480 in give about 160 out.
        speex_resampler_process_float(m_state.get(), 0, input, &inputCount, output, &outputCount);
    }

private:
    std::unique_ptr<SpeexResamplerState, void (*)(SpeexResamplerState *)> m_state;
};

class SpeexFactory final : public SampleRateConverterFactory {
public:
    std::unique_ptr<SampleRateConverter> create(int inputRate, int outputRate) override
    {
        return std::make_unique<SpeexConverter>(inputRate, outputRate);
    }
};

} // namespace

QUORVANTA_PLUGIN(SampleRateConverterFactory, SpeexFactory)
