#include "Screens/Recordings/RecordingsScreen.h"

#include "Data/Requests.h"
#include "Domain/InterviewRecording.h"
#include "Session/Workspace.h"
#include "support/ApplicationFixture.h"
#include "support/FakeDesktop.h"
#include "support/ScratchFolder.h"
#include "support/Views.h"
#include "support/WorkspaceFixture.h"

namespace {

const QString screen = u"Tidewell Pay · Technical screen"_s;
const QString practice = u"Practice with Imani"_s;

struct RecordingsScreenTest : testing::Test, WorkspaceFixture {
    RecordingsScreenTest() : WorkspaceFixture({.service = {.sampleData = true}}) {}

    /// The notes and the transcript are one text each.
    bool showsWithin(const QString &words) const { return window.texts().join(u'\n').contains(words); }

    WindowDriver window{recordingsScreen(app), {1180, 760}};
    FakeFileDialogs dialogs;
    ScratchFolder files;
};

} // namespace

TEST_F(RecordingsScreenTest, AChosenRecordingShowsItsNotesAndTranscriptAndItsTagsFilterTheList)
{
    window.click(screen);
    ASSERT_EVENTUALLY(showsWithin(u"Before the next round"_s));
    EXPECT_TRUE(window.shows(u"View Q&A Cards"_s));
    EXPECT_TRUE(window.isSelected(screen));
    window.click(u"Timestamped Transcript"_s);
    ASSERT_EVENTUALLY(showsWithin(u"Interviewer: Thanks for joining us."_s));
    EXPECT_FALSE(showsWithin(u"Before the next round"_s));

    window.click(u"Tag"_s);
    window.click(u"Meeting"_s);
    window.fill(u"Custom tag…"_s, u" Round 2 "_s);
    window.press(Qt::Key_Return);
    window.press(Qt::Key_Escape);
    ASSERT_EVENTUALLY(window.shows(u"Round 2"_s));

    window.click(u"Meeting"_s);
    ASSERT_EVENTUALLY(!window.shows(practice));
    EXPECT_TRUE(window.shows(screen));
    window.click(u"Close Detail"_s);
    window.click(u"All"_s);
    ASSERT_EVENTUALLY(window.shows(practice));

    window.fill(u"Search recordings, tags, or filenames…"_s, u"round 2"_s);
    ASSERT_EVENTUALLY(!window.shows(practice));
    window.fill(u"Search recordings, tags, or filenames…"_s, u"zzz"_s);
    window.get(u"No Matching Recordings"_s);
}

TEST_F(RecordingsScreenTest, AFailedRecordingIsRetriedAndADeletionIsConfirmedFirst)
{
    window.click(practice);
    window.get(u"Processing Failed"_s);
    window.click(u"Retry"_s, 1);
    ASSERT_EVENTUALLY(window.shows(u"Processing (0%)"_s));

    window.click(u"Delete Recording"_s);
    window.get(u"This will permanently delete \"Practice with Imani\" and its transcript."_s);
    window.click(u"Cancel"_s);
    EXPECT_TRUE(window.shows(practice));
    window.click(u"Delete Recording"_s);
    window.click(u"Delete"_s);
    ASSERT_EVENTUALLY(!window.shows(practice));
    EXPECT_FALSE(window.shows(u"Close Detail"_s));
    EXPECT_EQ(service.requestCount("DELETE /api/interview-recordings/*"), 1);
}

TEST_F(RecordingsScreenTest, ADroppedFileIsUploadedWithTheChosenJobAndOpened)
{
    ASSERT_EVENTUALLY(window.shows(u"Import to job:"_s));
    window.drop(screen, {files.write(u"notes.txt"_s), files.write(u"Final round.mp3"_s, QByteArray(8192, 'a'))});
    ASSERT_EVENTUALLY(window.shows(u"Recording uploaded and queued for transcription."_s));
    EXPECT_TRUE(window.isSelected(u"Final round"_s));
    EXPECT_TRUE(window.shows(u"Import Audio"_s));
    EXPECT_EQ(service.lastRequest("POST /api/interview-recordings").formPart("job_id")->content, "");
}

struct UndatedRecordingTest : testing::Test, WorkspaceFixture {};

TEST_F(UndatedRecordingTest, ARecordingWithoutADateShowsNoSeparatorBesideNothing)
{
    const std::string recording = R"({"id": "r1", "title": "Round one", "filename": "r1.m4a", "file_size": 1000,
        "language": "en", "status": "completed", "progress": 100, "duration_seconds": 30})";
    service.replaceNext("GET /api/interview-recordings", standin::Reply::json("[" + recording + "]"));
    service.replaceNext("GET /api/interview-recordings/*", standin::Reply::json(recording));
    WindowDriver window{recordingsScreen(app), {1180, 760}};
    window.get(u"1 KB · 0m"_s);
    window.click(u"Round one"_s);
    window.get(u"r1.m4a · 1 KB"_s);
    for (const QString &words : window.texts())
        EXPECT_FALSE(words.startsWith(u"·"_s) || words.endsWith(u"·"_s)) << words.toStdString();
}

struct RecordingsAcrossAccountsTest : testing::Test, ApplicationFixture {
    void openRecordings()
    {
        app.libraryTab = LibraryTab::recordings;
        app.section = WorkspaceSection::library;
    }

    ScratchFolder files;
};

TEST_F(RecordingsAcrossAccountsTest, TheNextAccountSeesNoneOfTheRecordingsOrTheirChoicesOfTheOneBefore)
{
    await(app.api.repository.uploadRecording({
        .file = files.write(u"Onsite.m4a"_s, QByteArray(4096, 'a')),
        .title = u"Onsite"_s,
        .requestID = newUUID(),
        .ownerID = *app.userID.value(),
    }));
    openRecordings();
    window.click(u"Onsite"_s);
    window.get(u"Close Detail"_s);
    window.fill(u"Search recordings, tags, or filenames…"_s, u"Ons"_s);

    signIn(service.signIn("other@example.com"));
    openRecordings();
    // Not "No Matching Recordings": the search went with the account.
    window.get(u"No Recordings"_s);
    EXPECT_FALSE(window.shows(u"Onsite"_s));
    EXPECT_FALSE(window.shows(u"Close Detail"_s));
}
