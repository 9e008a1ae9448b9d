#include "Services/Sound/PCMSource.h"

#include "support/Testing.h"
#include "support/Waveform.h"

using namespace waveform;

namespace {

class PCMSources : public testing::Test {
protected:
    void feed(const Samples &samples, int rate, float gain = 1)
    {
        std::vector<float> buffer;
        for (const qint16 sample : samples) {
            buffer.push_back(gain * sample / 32768);
            if (buffer.size() == 2047)
                source.consume(std::exchange(buffer, {}), rate);
        }
        source.consume(buffer, rate);
    }

    Samples heard() const
    {
        QByteArray bytes;
        for (const QByteArray &frame : frames) {
            EXPECT_EQ(frame.size(), 6401);
            EXPECT_EQ(frame[0], 1);
            bytes += frame.sliced(1);
        }
        return fromBytes(bytes);
    }

    QByteArrayList frames;
    QList<double> levels;
    PCMSource source{1,
        {.sink = [this](const QByteArray &frame) { frames << frame; },
            .onLevel = [this](int, double level) { levels << level; }}};
};

} // namespace

TEST_F(PCMSources, FramesJoinWithoutASeamAtEveryRateAndAcrossAChangeOfRate)
{
    double second = 0;
    for (const int rate : {48'000, 44'100, 16'000, 8000}) {
        feed(tone(440, 1.03, rate), rate);
        const Samples samples = heard();
        EXPECT_NEAR(pitch(between(samples, second + 0.15, second + 0.95)), 440, 0.5) << rate;
        EXPECT_LT(roughness(between(samples, second + 0.15, second + 0.95), 440), 0.005) << rate;
        ++second;
    }
    EXPECT_EQ(frames.size(), 20);
}

TEST_F(PCMSources, WhatLiesAboveTheBandIsRemovedRatherThanFoldedIntoIt)
{
    feed(tone(15'000, 0.5, 48'000), 48'000);
    EXPECT_LT(levels.last(), 0.001);
}

TEST_F(PCMSources, TheLevelRunsFromSilenceToAQuarterOfFullScaleAndLoudInputClips)
{
    for (const float gain : {0.f, 1.f, 20.f})
        feed(tone(100, 0.41), sampleRate, gain);

    EXPECT_EQ(levels[0], 0);
    EXPECT_NEAR(levels[3], 0.354, 0.005);
    EXPECT_EQ(levels[5], 1);
    EXPECT_NEAR(pitch(between(heard(), 1, 1.2)), 100, 1);
}
