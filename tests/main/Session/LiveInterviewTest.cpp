#include "support/TestSound.h"
#include "support/WorkspaceFixture.h"

#include <QDir>

TEST(LiveInterviewOnDesktop, ASpokenQuestionBringsAHintAndTheRecordingIsUploaded)
{
    WorkspaceFixture fixture({.realAudio = true});
    Workspace &app = fixture.app;
    fixture.service.setScript({{standin::ScriptLine::interviewer, "Why do you want this role?"}});
    fixture.startListening();

    const PlayingSound voice(PlayingSound::speakers, PlayingSound::Tone{});
    ASSERT_EVENTUALLY(!app.answer.value().isEmpty() && !app.generating);
    EXPECT_EQ(app.feed.question.value(), "Why do you want this role?");
    EXPECT_EQ(app.feed.answer.value(), app.answer.value());
    ASSERT_EVENTUALLY(app.audioLevels.value().value(interviewerChannel) > 0 && app.recordingElapsedSeconds >= 3);

    app.stop(true);
    ASSERT_EVENTUALLY(app.recordingSaveState.value().phase == LiveRecordingSaveState::Phase::saved);
    ASSERT_EVENTUALLY(QDir(liveRecordingsFolder()).isEmpty());

    fixture.startListening();
    ASSERT_EVENTUALLY(app.recordingElapsedSeconds >= 2);
    app.logout();
    ASSERT_EVENTUALLY(QDir(liveRecordingsFolder()).isEmpty());
    ASSERT_EVENTUALLY(!fixture.service.lastSocket().open);
}
