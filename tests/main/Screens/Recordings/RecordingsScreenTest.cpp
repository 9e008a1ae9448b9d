#include "Screens/Recordings/RecordingsScreen.h"

#include "Data/Requests.h"
#include "Design/Engine/ScrollArea.h"
#include "Design/Kit/View.h"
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

struct ManyRecordingsTest : testing::Test, WorkspaceFixture {};

// As the list scrolls, a card that leaves is handed a recording that comes: clicking it then chooses the recording it
// shows, not the one it was made for.
TEST_F(ManyRecordingsTest, ACardThatTheScrollHandsAnotherRecordingChoosesTheOneItShows)
{
    constexpr int count = 300;
    std::string list = "[";
    for (int i = 0; i < count; ++i) {
        const std::string number = QString::number(i).rightJustified(3, u'0').toStdString();
        list += std::string(i ? ", " : "") + R"({"id": "r)" + number + R"(", "title": "Recording )" + number
            + R"(", "filename": "r.m4a", "file_size": 1000, "language": "en", "status": "completed", "progress": 100,
            "duration_seconds": 30})";
    }
    service.replaceNext("GET /api/interview-recordings", standin::Reply::json(list + "]"));
    WindowDriver window{recordingsScreen(app), {1180, 760}};
    window.get(u"Recording 000"_s);
    ui::ScrollArea *area = nullptr;
    for (QWidget *widget : window.window().findChildren<QWidget *>()) {
        auto *each = dynamic_cast<ui::ScrollArea *>(widget);
        if (each && each->isVisible() && (!area || each->height() > area->height()))
            area = each;
    }
    ASSERT_TRUE(area);
    for (int step = 0; step < 60; ++step) {
        area->scrollTo(area->position() + 40);
        ui::settle();
        processPendingEvents();
    }
    // A card well in sight, now that the first ones have long left.
    const QRect sight = area->rect().translated(area->mapTo(&window.window(), QPoint()));
    QString chosen;
    for (int i = count - 1; i >= 0 && chosen.isEmpty(); --i) {
        const QString title = u"Recording %1"_s.arg(QString::number(i).rightJustified(3, u'0'));
        if (window.find(title) && sight.contains(window.boundsOf(title)))
            chosen = title;
    }
    ASSERT_FALSE(chosen.isEmpty());
    ASSERT_NE(chosen, u"Recording 000"_s);
    window.click(chosen);
    // The detail opens on it: its title above its file.
    const auto detailTitle = [&] {
        const QStringList texts = window.texts();
        const qsizetype file = texts.indexOf(u"r.m4a · 1 KB"_s);
        return file > 0 ? texts[file - 1] : QString();
    };
    ASSERT_EVENTUALLY(!detailTitle().isEmpty());
    EXPECT_EQ(detailTitle(), chosen);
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
