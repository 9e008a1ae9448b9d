/*
 * Drives the live screen through its buttons, pickers and badges and checks what it shows against
 * the app's state and the options handed to the sound capture. A test starts a session, then plays
 * the recorder's part by calling the callbacks in `audio->options` or failing `audio` outright.
 * Uploads go to the scripted service, whose replies must be queued before the click that sends the
 * request. Settings, consent, the header, failures and the fate of an unsaved recording are
 * covered in turn.
 */
#include "LiveScreenFixture.h"

#include "support/FakeDesktop.h"
#include "support/ScratchFolder.h"
#include "support/TestClock.h"

#include <QToolTip>

namespace {

constexpr auto uploadRoute = "POST /api/interview-recordings";

struct LiveControlsTest : LiveScreenFixture {
    // Leaves a stopped session whose recording is still on disk. The refusal is queued before the
    // stop that uploads, and it answers one request only, so a later Retry meets the service's
    // usual reply.
    void recordAndFailToSave()
    {
        service.replaceNext(uploadRoute, standin::Reply::refusal(503, "Storage is down"));
        startListening();
        window.click("Stop & Save Recording");
        ASSERT_EVENTUALLY(window.shows("Storage is down"));
    }
};

} // namespace

TEST_F(LiveControlsTest, StartsWithTheChoicesMadeOnceConsentIsGiven)
{
    app.options = Choices{
        .resumes = {{"r1", "General CV"}, {"r2", "Finance CV"}},
        .jobs = {{.id = "j1", .company = "Acme", .title = "Analyst", .applicationResumeId = "r2"}},
    };
    window.click("Any Job");
    window.click("Analyst");
    EXPECT_TRUE(window.shows("Acme · Analyst"));
    // "Finance CV" is there to click because choosing the job brought its own resume, r2; picking
    // r1 afterwards must override that without changing the job.
    window.click("Finance CV");
    window.click("General CV");
    EXPECT_EQ(app.job.value(), "j1");
    EXPECT_EQ(app.resume.value(), "r1");

    window.click("Start Live & Record");
    EXPECT_TRUE(window.shows("No screen video is uploaded. Audio will also be recorded"));
    window.click("Cancel");
    EXPECT_FALSE(app.streaming);

    window.click("Face-to-Face");
    window.click("Record While Prompting");
    window.click("Start Live Interview");
    EXPECT_TRUE(window.shows("in the main window. Audio is sent to"));
    window.click("Consent confirmed, start");
    EXPECT_FALSE(audio->options.online);
    EXPECT_FALSE(audio->options.recordAudio);
    // What was settled at consent is locked while the session runs, but the answer style below can
    // still be changed.
    for (const char *locked : {"Acme · Analyst", "General CV", "Online", "Record While Prompting"})
        EXPECT_FALSE(window.isEnabled(locked)) << locked;
    window.click("Guided Elaboration");
    EXPECT_EQ(app.answerStyle.value(), LiveAnswerStyle::guided);

    window.click("Stop Transcription");
    EXPECT_TRUE(audio->isStopped);
    EXPECT_TRUE(window.isEnabled("Online"));
}

TEST_F(LiveControlsTest, ALongListOfJobsScrollsInItsPopoverByWheelAndByArrowKeys)
{
    Choices many;
    for (int index = 0; index < 300; ++index)
        many.jobs.append({.id = QString::number(index), .title = u"Job %1"_s.arg(index)});
    app.options = many;
    window.click("Any Job");
    window.wheel("Job 0", 1000);
    window.click("Job 299");
    EXPECT_EQ(app.job.value(), "299");

    // The picker is opened with job 299 chosen, yet the first Down lands on the top row, "Any
    // Job". The 19 presses left reach row 19 counted from 0, and as job n sits on row n + 1, that
    // is job 18.
    window.click("Job 299");
    for (int row = 0; row < 20; ++row)
        window.press(Qt::Key_Down);
    window.press(Qt::Key_Return);
    EXPECT_EQ(app.job.value(), "18") << "after \"Any Job\" and the job numbered 0";
}

TEST_F(LiveControlsTest, SignedOutItAsksForASignInRatherThanConsent)
{
    app.logout();
    EXPECT_FALSE(window.isEnabled("Any Job"));
    window.click("Start Live & Record");
    EXPECT_TRUE(app.showLogin);
    EXPECT_FALSE(window.shows("Start live interview prompt?"));
}

TEST_F(LiveControlsTest, TheKnobSettlesAtTheNearerEnd)
{
    window.resize({936, 1000});
    const QRect track = window.boundsOf("Answer Style", 1);
    // `QRect::center()` rounds towards the left: with left 0 and width 100 it gives 49, while this
    // gives 50. The pixel matters, as the middle itself counts as guided and one pixel to its left
    // as strict.
    const QPoint middle(track.left() + track.width() / 2, track.center().y());
    window.clickAt(middle);
    EXPECT_EQ(app.answerStyle.value(), LiveAnswerStyle::guided);
    window.drag(middle + QPoint(50, 0), middle - QPoint(1, 0));
    EXPECT_EQ(app.answerStyle.value(), LiveAnswerStyle::strict);
    // The drag ends half a track beyond the right end, and the knob must still settle there.
    window.drag(middle, middle + QPoint(track.width(), 0));
    EXPECT_EQ(app.answerStyle.value(), LiveAnswerStyle::guided);
}

TEST_F(LiveControlsTest, TheHeaderFollowsTheConnectionAndTheSound)
{
    TestClock clock;
    // Started without waiting to be connected, so the state before `ready()` can be seen.
    app.start();
    EXPECT_TRUE(window.shows("Connecting…"));
    EXPECT_FALSE(window.shows("REC"));

    audio->options.ready();
    EXPECT_TRUE(window.shows("REC 00:00"));
    clock.advance(75min + 3s);
    // Minutes run on past the hour: 75 min 3 s reads 75:03, not 1:15:03.
    EXPECT_TRUE(window.shows("REC 75:03"));
    // A level must exceed 0.04 to light a speaker: 0.04 leaves "Interviewer" dark, 0.0401 lights
    // "Me".
    audio->options.onLevel(interviewerChannel, 0.04);
    audio->options.onLevel(candidateChannel, 0.0401);
    EXPECT_FALSE(window.isSelected("Interviewer"));
    EXPECT_TRUE(window.isSelected("Me"));

    audio->options.reconnecting();
    EXPECT_TRUE(window.shows("Reconnecting…"));
    // Reconnecting puts out a lit speaker as well as the badge, but a new level lights one again.
    EXPECT_FALSE(window.shows("REC") || window.isSelected("Me"));
    audio->options.onLevel(interviewerChannel, 0.3);
    EXPECT_TRUE(window.isSelected("Interviewer"));
}

TEST_F(LiveControlsTest, TheTitleStaysWholeBesideTheBadgesOfARecordingInTheNarrowestWideLayout)
{
    window.resize({745, 716});
    startListening();
    ui::settle();
    QWidget &title = window.get("Live Interview Transcript");
    // The title's tooltip serves as the sign that its text was cut, so a hover is sent to it and
    // none may appear.
    QHelpEvent event(QEvent::ToolTip, {}, title.mapToGlobal(QPoint()));
    QCoreApplication::sendEvent(&title, &event);
    EXPECT_FALSE(QToolTip::isVisible()) << "cut to " << title.width();
}

TEST_F(LiveControlsTest, AFailedRecorderHidesTheBadgeAndItsMessageOutlastsTheNextHint)
{
    startListening();
    audio->onRecordingFailure(verbatim(u"The disk is full."_s));
    EXPECT_FALSE(window.shows("REC"));
    // Counted rather than merely looked for, so that the same warning shown in two places fails
    // too.
    EXPECT_EQ(countOf("The disk is full."), 1);

    answerNextWith("Payments matter.");
    say(interviewerChannel, "Why do you want this role?");
    waitForHint("Payments matter.");
    EXPECT_EQ(countOf("The disk is full."), 1);

    window.click("Dismiss");
    // Dismissing the warning must not bring back the badge, since the recorder is still broken.
    EXPECT_FALSE(window.shows("The disk is full.") || window.shows("REC"));

    app.stop(false);
    window.click("Start Live & Record");
    window.click("Consent confirmed, start");
    // Here the recorder fails before the connection is ready; becoming ready must not wipe the
    // warning.
    audio->onRecordingFailure(verbatim(u"The disk is full."_s));
    audio->options.ready();
    EXPECT_EQ(countOf("The disk is full."), 1) << "a new session warns again";
}

TEST_F(LiveControlsTest, OnlyARefusedDeviceOffersTheSoundSettings)
{
    FakeLauncher desktop;
    startListening();
    audio->fail(AudioPermissionFailure(AudioPermissionIssue::microphone));
    // Waits for the upload and the reload to finish, since either could have replaced the message.
    ASSERT_EVENTUALLY(window.shows("View Record") && !app.working);
    EXPECT_TRUE(window.shows("microphone in the sound settings")) << "it outlasts the upload and the reload after that";
    window.click("Open System Settings");
    EXPECT_EQ(desktop.soundSettingsOpened, 1);
    window.click("Dismiss");
    EXPECT_FALSE(window.shows("microphone in the sound settings"));

    app.hintError = verbatim(u"Something else."_s);
    EXPECT_TRUE(window.shows("Something else."));
    EXPECT_FALSE(window.find("Open System Settings"));
}

TEST_F(LiveControlsTest, AFailedUploadIsExportedThenRetriedThenViewed)
{
    recordAndFailToSave();
    const ScratchFolder folder;
    FakeFileDialogs dialogs;
    dialogs.answers = {{folder.path("copy.m4a")}};
    window.click("Export Audio");
    ASSERT_EVENTUALLY(QFile::exists(folder.path("copy.m4a")));

    // Holding the retried upload keeps the saving state on screen long enough to check its
    // percentage.
    const auto upload = service.holdNext(uploadRoute);
    window.click("Retry");
    ASSERT_EVENTUALLY(upload.reached() && window.shows("Saving interview recording…"));
    EXPECT_TRUE(window.shows("%"));
    upload.release();

    window.click("View Record");
    EXPECT_EQ(app.section.value(), WorkspaceSection::library);
    EXPECT_EQ(app.interviewsTargetRecordingID.value(), app.recordingSaveState.value().recordingID);
}

TEST_F(LiveControlsTest, DismissingAFailedUploadGivesTheRecordingUp)
{
    recordAndFailToSave();
    window.click("Dismiss");
    EXPECT_FALSE(window.shows("Failed to save"));
    // The file goes with the message, so after Dismiss there is nothing left to export or retry.
    EXPECT_FALSE(QFile::exists(audio->recordedFile));
}
