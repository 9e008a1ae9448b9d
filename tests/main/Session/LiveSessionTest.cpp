#include "Platform/Clipboard.h"
#include "support/TestClock.h"
#include "support/WorkspaceFixture.h"

#include <QFile>

namespace {

struct LiveSessionTest : testing::Test, WorkspaceFixture {
    TestClock clock;
};

} // namespace

TEST_F(LiveSessionTest, ConnectsListensReconnectsAndStops)
{
    QStringList states;
    app.recordingChanged = [&] {
        states.append(app.listening ? "listening"
                : app.reconnecting  ? "reconnecting"
                : app.streaming     ? "connecting"
                                    : "idle");
    };
    app.togglePanel();
    app.start();
    const auto capture = audio;
    app.start();
    EXPECT_EQ(audio, capture);
    EXPECT_EQ(app.feed.status.value(), "Connecting…");

    audio->options.ready();
    EXPECT_EQ(app.feed.answer.value(), "Listening for the interviewer…");
    audio->options.receive({.channel = 1, .text = "Hello", .final = true});
    audio->options.receive({.channel = 0, .text = "So"});
    audio->options.onLevel(0, 0.5);
    clock.advance(2500ms);

    app.hidePanel();
    audio->options.reconnecting();
    EXPECT_TRUE(app.audioLevels.value().isEmpty());
    clock.advance(1s);
    audio->options.ready();
    EXPECT_TRUE(app.panelVisible);
    clock.advance(500ms);

    app.stop(true);
    clock.advance(2s);
    EXPECT_EQ(app.recordingElapsedSeconds.value(), 4);
    EXPECT_EQ(states, (QStringList{"connecting", "listening", "reconnecting", "listening", "idle"}));
    EXPECT_EQ(app.transcript.value().size(), 1);
    EXPECT_TRUE(app.partial.value().isEmpty());
    EXPECT_EQ(app.feed.answer.value(), "Transcription stopped");
}

TEST_F(LiveSessionTest, KeepsOnlyLevelChangesThatCanBeSeen)
{
    startListening();
    const std::pair<double, double> heardAndShown[] = {
        {0.02, 0}, {0.035, 0.035}, {0.045, 0.045}, {0.5, 0.5}, {0.52, 0.5}};
    for (const auto &[heard, shown] : heardAndShown) {
        audio->options.onLevel(1, heard);
        EXPECT_EQ(app.audioLevels.value().value(1), shown);
    }
}

TEST_F(LiveSessionTest, AFailureEndsTheSessionInFrontOfTheUserAndKeepsTheRecording)
{
    bool isHomeShown = false;
    app.showHome = [&] { isHomeShown = true; };
    const auto upload = service.holdNext("POST /api/interview-recordings");
    startListening();
    audio->fail(AudioPermissionFailure(AudioPermissionIssue::microphone, "No microphone"));
    ASSERT_EVENTUALLY(isHomeShown);
    EXPECT_FALSE(app.streaming);
    EXPECT_EQ(app.error.value(), "No microphone");
    EXPECT_EQ(app.audioPermissionIssue.value(), AudioPermissionIssue::microphone);
    EXPECT_EQ(app.pendingRecordings.value().size(), 1);

    // A failure that is still on its way when the user starts again belongs to the old session.
    startListening();
    audio->fail(Failure("Disconnected"));
    app.stop(true);
    startListening();
    processPendingEvents();
    EXPECT_TRUE(app.listening);
    EXPECT_EQ(app.error.value(), "");
    EXPECT_EQ(app.audioPermissionIssue.value(), std::nullopt);
}

TEST_F(LiveSessionTest, TheClockRunsOnlyWhileSomethingIsRecorded)
{
    startListening();
    audio->onRecordingFailure(verbatim(u"The disk is full"_s));
    EXPECT_EQ(app.error.value(), "The disk is full");
    audio->options.reconnecting();
    audio->options.ready();
    clock.advance(3s);
    EXPECT_EQ(app.recordingElapsedSeconds.value(), 0);
    EXPECT_EQ(app.recordingFailure.value(), "The disk is full");

    app.stop(true);
    app.recordAudio = false;
    startListening();
    clock.advance(3s);
    EXPECT_EQ(app.recordingElapsedSeconds.value(), 0);
    EXPECT_EQ(app.recordingFailure.value(), "");
}

TEST_F(LiveSessionTest, ADiscardedRecordingLeavesNothingBehind)
{
    startListening();
    ASSERT_EVENTUALLY(QFile::exists(PendingLiveRecordingStore::metadataURL()));
    app.stop(false);
    ASSERT_NE(audio->recordedFile, "");
    EXPECT_FALSE(QFile::exists(audio->recordedFile));
    EXPECT_TRUE(app.pendingRecordings.value().isEmpty());
    ASSERT_EVENTUALLY(!QFile::exists(PendingLiveRecordingStore::metadataURL()));
}

TEST_F(LiveSessionTest, TheTeleprompterOpensOnItsOwnSourceOrElseOnTheStartHint)
{
    copyToClipboard("My script");
    app.feed.pasteText();
    app.togglePanel();
    EXPECT_EQ(app.feed.answer.value(), "My script");
    app.togglePanel();
    EXPECT_FALSE(app.panelVisible);

    app.feed.stop();
    app.togglePanel();
    EXPECT_TRUE(app.panelVisible);
    EXPECT_EQ(app.feed.status.value(), "Idle");

    app.logout();
    app.togglePanel();
    app.start();
    EXPECT_FALSE(app.panelVisible || app.streaming);
    EXPECT_TRUE(app.showLogin);
}
