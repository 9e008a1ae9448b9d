#include "Services/Sound/StandaloneAudioRecorder.h"

#include "support/TestSound.h"
#include "support/Testing.h"
#include "support/Waveform.h"

#include <QDir>

using namespace waveform;

namespace {

class StandaloneRecorderOnDesktop : public testing::Test {
protected:
    void recordFor(int seconds)
    {
        const int end = recorder.elapsedSeconds + seconds;
        ASSERT_EVENTUALLY(recorder.elapsedSeconds >= end);
    }

    static qsizetype fileCount() { return QDir(liveRecordingsFolder()).entryList(QDir::Files).size(); }

    StandaloneAudioRecorder recorder;
};

} // namespace

TEST_F(StandaloneRecorderOnDesktop, TwoQuickStartsMakeOneRecordingWithTheSystemOnTheLeft)
{
    EXPECT_FALSE(recorder.stop());
    const PlayingSound interviewer(PlayingSound::speakers, {.hertz = 440});
    Running first(recorder.start(true));
    await(recorder.start(false));
    first.result();
    EXPECT_TRUE(recorder.includeSystemAudio);

    ASSERT_EVENTUALLY(recorder.systemLevel > 0.3);
    EXPECT_EQ(recorder.inputLevel, 0);
    const PlayingSound candidate(PlayingSound::microphone, {.hertz = 1000});
    ASSERT_EVENTUALLY(recorder.inputLevel > 0.3);
    recordFor(2);
    const auto recording = recorder.stop();

    ASSERT_TRUE(recording);
    EXPECT_EQ(fileCount(), 1);
    EXPECT_EQ(recording->channelMode, u"stereo_dual"_s);
    EXPECT_NEAR(pitch(decoded(recording->fileURL, 0)), 440, 2);
    EXPECT_NEAR(pitch(decoded(recording->fileURL, 1)), 1000, 2);
    processPendingEvents();
    EXPECT_FALSE(recorder.isRecording);
    EXPECT_EQ(recorder.inputLevel + recorder.systemLevel, 0);
    EXPECT_GE(recorder.elapsedSeconds, 2);
}

TEST_F(StandaloneRecorderOnDesktop, GoesOnWithoutAMonitorFollowsANewMicrophoneAndOutlivesTheServer)
{
    pactl(u"unload-module module-null-sink"_s);
    pactl(u"load-module module-null-source"_s);
    await(recorder.start(true));
    EXPECT_FALSE(recorder.includeSystemAudio);

    plugInSoundDevice(u"headset"_s);
    const PlayingSound candidate(u"headset"_s, {.hertz = 700});
    pactl(u"set-default-source headset-microphone"_s);
    ASSERT_EVENTUALLY(recorder.inputLevel > 0.3);
    recordFor(2);
    EXPECT_EQ(recorder.error.value(), QString());

    stopSoundServer();
    ASSERT_EVENTUALLY(recorder.error.value()().contains(u"sound server"));
    const auto recording = recorder.stop();
    ASSERT_TRUE(recording);
    EXPECT_EQ(recording->channelMode, u"mono"_s);
    EXPECT_NEAR(pitch(decoded(recording->fileURL)), 700, 2);

    EXPECT_THROW(await(recorder.start(false)), Failure);
    EXPECT_FALSE(recorder.isRecording);
    EXPECT_EQ(fileCount(), 1);
}
