/*
 * Feeds a recorder tones under a clock that the test moves by hand, then decodes the finished file
 * to check its sound and length. A usual run is start(), pass() and finish(), where finish() gives
 * a recording or nothing.
 */
#include "Services/Sound/LiveAudioRecorder.h"

#include "support/FullDisk.h"
#include "support/Testing.h"
#include "support/Waveform.h"

#include <QDir>

using namespace waveform;

namespace {

class LiveAudioRecorders : public testing::Test {
protected:
    void start(bool stereo)
    {
        recorder = await(LiveAudioRecorder::start(stereo, [this] { return now.load(); }));
        recorder->onFailure = [this](const Phrase &message) { failures << message(); };
    }

    // Each round moves the clock by 200 ms, the length of the default tone, and feeds channel 0
    // alone. Three seconds make 15 rounds; an empty frame lets time pass without sound.
    void pass(Duration duration, const Samples &eachFrame = tone(440, 0.2))
    {
        for (; duration > 0ms; duration -= 200ms) {
            now = now.load() + 200ms;
            recorder->append(0, eachFrame);
            recorder->writeDue();
        }
    }

    static QStringList files() { return QDir(liveRecordingsFolder()).entryList(QDir::Files); }

    std::atomic<Instant> now;
    QStringList failures;
    std::shared_ptr<LiveAudioRecorder> recorder;
};

} // namespace

TEST_F(LiveAudioRecorders, KeepsEverythingUpToTheEndAndFinishesOnce)
{
    start(true);
    pass(3s);
    const auto recording = recorder->finish();

    ASSERT_TRUE(recording);
    EXPECT_THAT(recording->fileURL.toStdString(), testing::ContainsRegex("/LiveRecordings/live-[-0-9a-f]{36}\\.m4a$"));
    EXPECT_EQ(recording->durationSeconds, 3);
    EXPECT_EQ(recording->channelMode, u"stereo_dual"_s);
    EXPECT_LT(roughness(between(decoded(recording->fileURL, 0), 0.1, 2.9), 440), 0.05);
    // Channel 1 was never fed, so it has to be silent and not a copy of channel 0.
    EXPECT_EQ(pitch(decoded(recording->fileURL, 1)), 0);

    EXPECT_FALSE(recorder->finish());
    EXPECT_EQ(files().size(), 1);
}

TEST_F(LiveAudioRecorders, DeletesWhatIsTooShortOrNeverReceivedAudio)
{
    start(false);
    pass(800ms);
    EXPECT_FALSE(recorder->finish());

    start(false);
    // Time alone does not count: twenty seconds of empty frames leave no recording.
    pass(20s, {});
    EXPECT_FALSE(recorder->finish());
    EXPECT_THAT(files(), testing::IsEmpty());
}

TEST_F(LiveAudioRecorders, AFullDiskIsReportedOnceAndWhatWasWrittenIsKept)
{
    start(false);
    std::optional<RecordedLiveAudio> recording;
    {
        // The limit must last through finish() and be lifted before the file is decoded.
        const FullDisk disk(15'000);
        pass(30s);
        ASSERT_EVENTUALLY(!failures.isEmpty());
        recording = recorder->finish();
    }

    EXPECT_EQ(failures.size(), 1);
    ASSERT_TRUE(recording);
    // Thirty seconds went by, but the duration covers what reached the disk.
    EXPECT_LT(recording->durationSeconds, 20);
    EXPECT_NEAR(double(decoded(recording->fileURL).size()) / sampleRate, recording->durationSeconds, 0.1);
}
