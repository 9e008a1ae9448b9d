/*
 * Plays recordings through a real sound server and listens to the speakers to learn what is
 * audible. Tests write tones to a file, then play it by path or serve it as a download, and
 * compare the heard pitch with the player's position, duration and error. Two tests at the end
 * need no sound and check cache file names and the time format.
 */
#include "Services/Sound/DesktopAudioPlayer.h"

#include "Platform/Files.h"
#include "Platform/Sound/AudioFileWriter.h"
#include "Services/Sound/AudioCapture.h"
#include "support/SignedInAPI.h"
#include "support/TestSound.h"
#include "support/Testing.h"
#include "support/Waveform.h"

#include <QDir>

using namespace waveform;

namespace {

const std::string audioRoute = "GET /api/interview-recordings/*/audio";

class AudioPlayerOnDesktop : public testing::Test {
protected:
    /// A recording of our own making, with each tone lasting `secondsEach`.
    QString recordingOf(std::initializer_list<double> tones, double secondsEach, bool isFinished = true)
    {
        // The space and the # are deliberate: in a path taken for a URL, # would begin a fragment.
        const auto file = createAudioFile(folder.filePath(u"take #%1"_s.arg(++takes)), {sampleRate, 1});
        for (const double hertz : tones)
            file->write(tone(hertz, secondsEach));
        // Without close() the file stays as an interrupted recording would leave it.
        if (isFinished)
            file->close();
        return file->path();
    }

    void serve(const QString &path)
    {
        service.replaceAlways(audioRoute, standin::Reply::bytes(readFile(path).toStdString(), "audio/mp4"));
    }

    /// Waits until the speakers play this tone.
    static bool hears(double hertz)
    {
        bool isHeard = false;
        const auto listen = [&](const QByteArray &frame) {
            // The first byte is the channel, and 0 is the system audio. Once true, the result
            // stays true, whatever later frames hold.
            isHeard = isHeard || (frame[0] == 0 && std::abs(pitch(fromBytes(frame.sliced(1))) - hertz) < 5);
        };
        const auto capture = await(AudioCapture::start(true, {.onFrame = listen}));
        return waitUntil([&] { return isHeard; });
    }

    StandinFixture service;
    SignedInAPI api{service};
    QTemporaryDir folder;
    int takes = 0;
    // Declared last and so destroyed first, before the folder with its files and the API it loads
    // through.
    DesktopAudioPlayer player;
};

} // namespace

TEST_F(AudioPlayerOnDesktop, PausesSeeksChangesRateAndReplaysAfterTheEnd)
{
    // The pitch tells the position: 440 Hz up to second 100, 880 Hz from there to second 200.
    const QString file = recordingOf({440, 880}, 100);
    player.toggle(file);
    EXPECT_TRUE(hears(440));
    ASSERT_EVENTUALLY(player.playing && player.currentTime > 0);
    EXPECT_NEAR(player.duration, 200, 0.07);

    player.toggle(file);
    // Seeking while paused must not start playback, but the next toggle has to go on from second
    // 110, which lies in the 880 Hz half.
    player.seek(110);
    EXPECT_FALSE(player.playing);
    player.toggle(file);
    EXPECT_TRUE(hears(880));
    ASSERT_EVENTUALLY(player.currentTime > 110);

    // At its own speed the rest would outlast the wait for its end.
    player.setRate(8);
    const double changedAt = player.currentTime;
    ASSERT_EVENTUALLY(player.currentTime > changedAt + 10);
    // Eight times the speed must keep the pitch. Plain faster playback would give 7040 Hz.
    EXPECT_TRUE(hears(880));
    ASSERT_EVENTUALLY(!player.playing);
    EXPECT_EQ(player.currentTime, player.duration);

    // A toggle at the end starts over, so the first tone is heard again.
    player.toggle(file);
    EXPECT_TRUE(player.playing);
    EXPECT_TRUE(hears(440));
    EXPECT_EQ(player.error.value(), QString());
}

TEST_F(AudioPlayerOnDesktop, DownloadsARecordingOnceUntilTheCacheIsCleared)
{
    serve(recordingOf({440}, 60));
    // The values are the total requests expected after each round: one download, then a play from
    // the cache, then a second download once the cache is cleared.
    for (const size_t downloads : {1, 1, 2}) {
        if (downloads == 2)
            DesktopAudioPlayer::clearCache();
        player.toggle(u"first"_s, api.repository);
        EXPECT_TRUE(player.loading);
        ASSERT_EVENTUALLY(player.playing);
        EXPECT_FALSE(player.loading);
        EXPECT_EQ(service.requestCount(audioRoute), downloads);
        // Without this the next toggle would pause the recording instead of loading it.
        player.stop();
        EXPECT_EQ(player.duration, 0);
    }
}

TEST_F(AudioPlayerOnDesktop, ALoadThatIsStartedAgainStillPlays)
{
    serve(recordingOf({440}, 60));
    const standin::HeldReply first = service.holdNextAfter(audioRoute, 2000);
    player.toggle(u"first"_s, api.repository);
    ASSERT_EVENTUALLY(first.reached());

    player.toggle(u"first"_s, api.repository);
    EXPECT_TRUE(player.loading);
    ASSERT_EVENTUALLY(first.abandoned() && player.playing);
    // The full length shows that the broken-off first download was not what got played.
    EXPECT_NEAR(player.duration, 60, 0.07);
}

TEST_F(AudioPlayerOnDesktop, ShowsEachFailureAndPlaysWhatACrashLeftBehind)
{
    service.replaceNext(audioRoute, standin::Reply::refusal(404, "No such recording"));
    player.toggle(u"gone"_s, api.repository);
    ASSERT_EVENTUALLY(!player.loading);
    EXPECT_FALSE(player.error.value().isEmpty());

    const QString notAudio = folder.filePath(u"notes.m4a"_s);
    writeFile(notAudio, "These are not sounds.");
    player.toggle(notAudio);
    ASSERT_EVENTUALLY(player.error.value()().startsWith(u"This audio can’t be played."));
    EXPECT_FALSE(player.playing);
    {
        const ScopedLanguage chinese(u"zh"_s);
        // The error is a phrase that is put into words when called, so the same stored value
        // changes with the language.
        EXPECT_TRUE(player.error.value()().startsWith(u"无法播放此音频。")) << "it follows the language";
    }

    // A power cut can also tear the last fragment.
    const QString leftBehind = recordingOf({440, 880, 440}, 100, false);
    ASSERT_TRUE(QFile::resize(leftBehind, QFileInfo(leftBehind).size() - 1000));
    player.toggle(leftBehind);
    EXPECT_EQ(player.error.value(), QString());
    EXPECT_TRUE(hears(440));
    // The torn end may cost up to 1.5 seconds of the 300.
    EXPECT_NEAR(player.duration, 300, 1.5);
    player.seek(110);
    EXPECT_TRUE(hears(880));

    stopSoundServer();
    ASSERT_EVENTUALLY(!player.playing && !player.error.value().isEmpty());
}

TEST(AudioPlayer, ARecordingIdCannotNameAPlaceOutsideTheCache)
{
    const QFileInfo plain(DesktopAudioPlayer::cacheFileURL(u"A-1_b"_s));
    EXPECT_TRUE(plain.filePath().endsWith(u"/quorvanta-recording-cache/A-1_b.m4a"));
    // The dots, the slash and the tilde are percent-encoded too, and é becomes its two UTF-8
    // bytes. With no slash or dot left, the id cannot climb out of the folder.
    EXPECT_EQ(DesktopAudioPlayer::cacheFileURL(u"../x~é"_s), plain.dir().filePath(u"%2E%2E%2Fx%7E%C3%A9.m4a"_s));
}

TEST(AudioPlayer, FormatsWholeMinutesAndSeconds)
{
    // Seconds are cut, not rounded, and minutes run past 60: 3725.9 is 62 times 60 plus 5.
    // Negative and undefined times show as zero.
    for (const auto &[seconds, shown] : {std::pair(59.9, "00:59"), {-3, "00:00"}, {3725.9, "62:05"}, {NAN, "00:00"}})
        EXPECT_EQ(formatAudioTime(seconds).toStdString(), shown);
}
