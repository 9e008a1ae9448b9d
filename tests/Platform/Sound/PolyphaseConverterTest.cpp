#include "Platform/Sound/PolyphaseConverter.h"

#include "support/Testing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

namespace {

constexpr int outputRate = 16'000;

struct Tone {
    double hertz;
    double amplitude;
    double phase = 0;
};

std::vector<float> sound(const std::vector<Tone> &tones, int rate, double seconds)
{
    std::vector<float> samples(size_t(rate * seconds));
    for (size_t i = 0; i < samples.size(); ++i)
        for (const Tone &tone : tones)
            samples[i] +=
                float(tone.amplitude * std::sin(2 * std::numbers::pi * tone.hertz * double(i) / rate + tone.phase));
    return samples;
}

/// In pieces of `piece` samples, into room for `room` at a time.
std::vector<float> converted(PolyphaseConverter &converter, std::span<const float> input, size_t piece, quint32 room)
{
    std::vector<float> output;
    std::vector<float> space(room);
    for (size_t start = 0; start < input.size(); start += piece) {
        quint32 taken = quint32(std::min(piece, input.size() - start));
        quint32 given = room;
        converter.convert(input.data() + start, taken, space.data(), given);
        EXPECT_EQ(taken, std::min(piece, input.size() - start));
        output.insert(output.end(), space.begin(), space.begin() + given);
    }
    for (quint32 given = room; given == room;) { // what the room left behind
        quint32 none = 0;
        converter.convert(nullptr, none, space.data(), given);
        output.insert(output.end(), space.begin(), space.begin() + given);
    }
    return output;
}

std::vector<float> converted(int inputRate, const std::vector<Tone> &tones)
{
    const auto converter = PolyphaseConverter::create(inputRate, outputRate);
    return converted(*converter, sound(tones, inputRate, 0.8), 882, 4096);
}

/// The level of a tone of an even number of hertz from 0.25 s to 0.75 s, in decibels of `amplitude`. Over that half
/// second, no other such tone leaks into it.
double decibels(std::span<const float> samples, double hertz, double amplitude)
{
    double inPhase = 0;
    double quadrature = 0;
    for (int i = outputRate / 4; i < 3 * outputRate / 4; ++i) {
        const double angle = 2 * std::numbers::pi * hertz * i / outputRate;
        inPhase += samples[size_t(i)] * std::cos(angle);
        quadrature += samples[size_t(i)] * std::sin(angle);
    }
    return 20 * std::log10(4 * std::hypot(inPhase, quadrature) / outputRate / amplitude);
}

/// Where a tone of the input rate lands at the output's.
double folded(double hertz)
{
    const double within = std::fmod(hertz, outputRate);
    return std::min(within, outputRate - within);
}

} // namespace

// The band to 6 kHz is flat, and what lies above 8.1 kHz is kept at least 85 dB down rather than folded into it. The
// plug-in's converter at its speech grade passes as much and keeps that only some 83 dB down.
TEST(PolyphaseConverters, PassTheBandFlatAndKeepWhatLiesAboveItFromFoldingIn)
{
    for (const int rate : {44'100, 48'000, 22'050, 32'000, 96'000}) {
        for (const double hertz : {300, 3000, 6000})
            EXPECT_NEAR(decibels(converted(rate, {{hertz, 0.5}}), hertz, 0.5), 0, 0.001) << rate << " " << hertz;
        for (const double hertz : {8100, 9000, 12'000, 20'000, 45'000})
            if (hertz < rate / 2.0)
                EXPECT_LT(decibels(converted(rate, {{hertz, 0.5}}), folded(hertz), 0.5), -85) << rate << " " << hertz;
    }
}

TEST(PolyphaseConverters, RaisingTheRateAddsNoImageOfTheBand)
{
    for (const double hertz : {300, 1000, 3000}) {
        const std::vector<float> samples = converted(8000, {{hertz, 0.5}});
        EXPECT_NEAR(decibels(samples, hertz, 0.5), 0, 0.001) << hertz;
        EXPECT_LT(decibels(samples, 8000 - hertz, 0.5), -95) << hertz;
    }
}

// Against the exact sound at the output's rate, which is what an ideal converter would give.
TEST(PolyphaseConverters, SpeechBandSoundComesOutAsTheSameSoundSampleForSample)
{
    const std::vector<Tone> tones{{440, 0.2}, {2900, 0.2, 1}, {5300, 0.1, 2}};
    const std::vector<float> ideal = sound(tones, outputRate, 0.8);
    for (const int rate : {44'100, 48'000, 22'050}) {
        const std::vector<float> samples = converted(rate, tones);
        ASSERT_GE(samples.size(), size_t(0.8 * outputRate - 50)) << rate;
        double error = 0;
        double signal = 0;
        for (size_t i = 100; i < samples.size(); ++i) {
            error += std::pow(samples[i] - ideal[i], 2);
            signal += std::pow(ideal[i], 2);
        }
        EXPECT_LT(10 * std::log10(error / signal), -95) << rate;
    }
}

TEST(PolyphaseConverters, AnyPiecesAndAnyRoomGiveTheSameSamples)
{
    const std::vector<float> input = sound({{440, 0.3}, {3100, 0.2}}, 44'100, 0.5);
    const auto whole = PolyphaseConverter::create(44'100, outputRate);
    const std::vector<float> expected = converted(*whole, input, input.size(), quint32(input.size()));
    // All but the 1.6 ms that the filter reaches ahead of the last output sample.
    EXPECT_NEAR(double(expected.size()), 0.5 * outputRate - 26, 1);
    for (const auto &[piece, room] : {std::pair<size_t, quint32>{1, 1}, {7, 3}, {441, 160}, {1000, 50}, {4410, 4096}}) {
        const auto converter = PolyphaseConverter::create(44'100, outputRate);
        EXPECT_EQ(converted(*converter, input, piece, room), expected) << piece << " " << room;
    }
}

TEST(PolyphaseConverters, AreOnlyMadeForRatesWhosePhasesFitASmallTable)
{
    const auto common = PolyphaseConverter::create(44'100, outputRate);
    ASSERT_TRUE(common);
    EXPECT_EQ(common->phases(), 160);
    EXPECT_EQ(PolyphaseConverter::create(48'000, outputRate)->phases(), 1);
    EXPECT_FALSE(PolyphaseConverter::create(44'101, outputRate));    // 16,000 phases
    EXPECT_FALSE(PolyphaseConverter::create(4'000'000, outputRate)); // a filter of 12,000 taps
}
