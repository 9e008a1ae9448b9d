#include "Services/Sound/RecordingMixer.h"

#include "support/Testing.h"
#include "support/Waveform.h"

using waveform::Samples;

namespace {

constexpr qint64 chunk = AudioFrame::samples;

/// Runs of equal samples, as (value, length).
using Runs = std::vector<std::pair<int, qint64>>;

Runs runsOf(const Samples &samples, size_t channel = 0, size_t channels = 1)
{
    Runs runs;
    for (size_t index = channel; index < samples.size(); index += channels) {
        if (runs.empty() || runs.back().first != samples[index])
            runs.emplace_back(samples[index], 0);
        ++runs.back().second;
    }
    return runs;
}

void add(Samples &file, const Samples &block)
{
    file.insert(file.end(), block.begin(), block.end());
}

Samples finished(RecordingMixer &mixer, qint64 now, Samples file = {})
{
    for (Samples block; !(block = mixer.takeRest(now)).empty();)
        add(file, block);
    return file;
}

} // namespace

TEST(RecordingMixer, ChunksThatComeLateOrOutOfStepWithTheWritesLeaveNoGap)
{
    RecordingMixer mixer(false);
    Samples file;
    const std::array lateness{0, 7, 3000, 40, 5000, 1900, 0, 1};
    for (qint64 now = 0, sent = 0; now <= 40 * chunk; ++now) {
        if (now == (sent + 1) * chunk + lateness[size_t(sent) % lateness.size()]) {
            mixer.append(0, Samples(chunk, 9), now);
            ++sent;
        }
        if (now % (chunk + 3) == 0)
            add(file, mixer.takeDue(now));
    }
    EXPECT_EQ(runsOf(finished(mixer, 40 * chunk + 1, file)), (Runs{{9, 39 * chunk}, {0, chunk + 1}}));
}

TEST(RecordingMixer, EachSideIsPlacedWhereItWasHeardAndPausesAreSilence)
{
    RecordingMixer mixer(true);
    Samples file;
    for (qint64 tick = 1; tick <= 30; ++tick) {
        if (tick <= 2 || tick == 28)
            mixer.append(0, Samples(chunk, 1), tick * chunk);
        if (tick == 10)
            mixer.append(255, Samples(chunk, 2), tick * chunk);
        add(file, mixer.takeDue(tick * chunk));
    }
    file = finished(mixer, 30 * chunk, file);

    EXPECT_EQ(runsOf(file, 0, 2), (Runs{{1, 2 * chunk}, {0, 25 * chunk}, {1, chunk}, {0, 2 * chunk}}));
    EXPECT_EQ(runsOf(file, 1, 2), (Runs{{0, 9 * chunk}, {2, chunk}, {0, 20 * chunk}}));
}

TEST(RecordingMixer, MonoSoftensAndClipsTwoVoices)
{
    RecordingMixer mixer(false);
    mixer.append(0, Samples{1000, 30'000, -30'000}, 0);
    mixer.append(1, Samples{1000, 30'000, -30'000}, 0);
    EXPECT_EQ(mixer.takeRest(0), (Samples{1700, 32'767, -32'768}));

    mixer.append(1, Samples{1000}, 0);
    EXPECT_EQ(mixer.takeRest(0), Samples{1000});
}

TEST(RecordingMixer, KeepsOnlyTheNewestThreeSecondsOfABacklog)
{
    RecordingMixer mixer(false);
    mixer.append(0, Samples(16'000, 1), 0);
    mixer.append(0, Samples(48'000, 2), 0);
    EXPECT_EQ(runsOf(finished(mixer, 0)), (Runs{{2, 48'000}}));
}
