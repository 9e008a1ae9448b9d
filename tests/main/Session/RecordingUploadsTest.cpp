#include "Core/Json.h"
#include "Platform/Files.h"
#include "support/FakeDesktop.h"
#include "support/ScratchFolder.h"
#include "support/WorkspaceFixture.h"

#include <QFile>

namespace {

using Phase = LiveRecordingSaveState::Phase;

const std::string uploadRoute = "POST /api/interview-recordings";

struct RecordingUploadsTest : testing::Test, WorkspaceFixture {
    const LiveRecordingSaveState &state() const { return app.recordingSaveState.value(); }

    /// Holds an interview, and gives the file that it leaves.
    QString record()
    {
        startListening();
        app.stop(true);
        return audio->recordedFile;
    }

    QString recordAndFail()
    {
        service.replaceNext(uploadRoute, standin::Reply::refusal(503, "Storage is down"));
        const QString file = record();
        EXPECT_TRUE(waitUntil([this] { return state().phase == Phase::failed; }));
        return file;
    }

    std::vector<std::string> sent(std::string_view field) const
    {
        std::vector<std::string> values;
        for (const standin::Request &request : service.requests(uploadRoute))
            values.push_back(request.formPart(field).value().content);
        return values;
    }

    void expireSession()
    {
        service.endSessions();
        app.startRefresh();
        ASSERT_EVENTUALLY(!app.session.value());
    }
};

} // namespace

TEST_F(RecordingUploadsTest, UploadsUnderTheJobsNameAndThenDeletesTheFile)
{
    app.options = Choices{.jobs = {{.id = "j1", .company = "Acme", .title = "Analyst"}}};
    app.job = "j1";
    service.replaceNext(uploadRoute, standin::Reply::refusal(503, "Storage is down"));
    startListening();
    app.job = QString();
    app.stop(true);
    ASSERT_EVENTUALLY(state().phase == Phase::failed);
    EXPECT_THAT(sent("title").at(0), testing::MatchesRegex("Acme · Analyst · Interview [0-9-]{10} [0-9:]{5}"));
    EXPECT_EQ(sent("job_id").at(0), "j1");
    EXPECT_EQ(sent("channel_mode").at(0), "stereo_dual");
    app.dismissRecordingSaveState();

    const QString file = record();
    ASSERT_EVENTUALLY(state().phase == Phase::saved);
    EXPECT_TRUE(state().title.startsWith("Interview Recording "));
    EXPECT_NE(state().recordingID, "");
    EXPECT_EQ(app.libraryRevision.value(), 1);
    EXPECT_FALSE(QFile::exists(file));
    ASSERT_EVENTUALLY(!QFile::exists(PendingLiveRecordingStore::metadataURL()));
}

TEST_F(RecordingUploadsTest, SurvivesAFailureAndARestartAndKeepsItsRequestID)
{
    const QString file = recordAndFail();
    const std::string content = readFile(file).toStdString();
    EXPECT_EQ(state().message, "Storage is down");

    restart();
    ASSERT_EVENTUALLY(state().phase == Phase::saved);
    EXPECT_THAT(sent("request_id"), testing::ElementsAre(testing::SizeIs(36), sent("request_id").at(0)));
    EXPECT_EQ(sent("file").back(), content);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(RecordingUploadsTest, QuittingDuringAnInterviewKeepsItForTheNextStart)
{
    startListening();
    service.replaceAlways(uploadRoute, standin::Reply::refusal(503, "Storage is down"));
    restart();
    ASSERT_EVENTUALLY(state().phase == Phase::failed);
    EXPECT_EQ(app.pendingRecordings.value().value(0).fileURL, audio->recordedFile);
}

TEST_F(RecordingUploadsTest, ARecordingUnderWayIsListedWithItsOwnerButNeitherShownNorSent)
{
    app.job = "j1";
    startListening();
    ASSERT_EVENTUALLY(PendingLiveRecordingStore::load().size() == 1);
    const PendingLiveRecording listed = PendingLiveRecordingStore::load().first();
    EXPECT_EQ(listed.fileURL, audio->recordedFile);
    EXPECT_EQ(listed.ownerID, app.userID.value());
    EXPECT_EQ(listed.jobID, "j1");
    EXPECT_EQ(listed.channelMode, "stereo_dual");

    app.resumePendingRecordingIfNeeded();
    app.retrySaveRecording();
    EXPECT_EQ(state().phase, Phase::idle);

    app.stop(true);
    ASSERT_EVENTUALLY(app.pendingRecordings.value().isEmpty() || state().phase == Phase::failed);
    EXPECT_THAT(sent("request_id"), testing::ElementsAre(listed.requestID.toStdString()));
}

TEST_F(RecordingUploadsTest, WhatACrashLeftIsUploadedUnlessItHoldsNoAudio)
{
    const auto leftBehind = [this](const QString &requestID, qsizetype size) {
        const QString file = makeLiveRecordingFile();
        writePrivateFile(file, QByteArray(size, 'a'));
        return PendingLiveRecording{
            .fileURL = file, .title = "Cut short", .requestID = requestID, .ownerID = app.userID, .unfinished = true};
    };
    PendingLiveRecordingStore::save({leftBehind("EMPTY", 700), leftBehind("SPOKEN", 9000)});

    restart();
    ASSERT_EVENTUALLY(QDir(liveRecordingsFolder()).isEmpty());
    EXPECT_THAT(sent("request_id"), testing::ElementsAre("SPOKEN"));
}

TEST_F(RecordingUploadsTest, ASecondRecordingWaitsForTheFirst)
{
    const auto first = service.holdNext(uploadRoute);
    record();
    record();
    ASSERT_EVENTUALLY(first.reached() && state().progress.fraction == 1);
    app.dismissRecordingSaveState();
    EXPECT_EQ(state().phase, Phase::uploading);
    ASSERT_EVENTUALLY(PendingLiveRecordingStore::load().size() == 2);
    EXPECT_EQ(service.requestCount(uploadRoute), 1u);

    first.release();
    ASSERT_EVENTUALLY(app.pendingRecordings.value().isEmpty());
    EXPECT_EQ(app.libraryRevision.value(), 2);
}

TEST_F(RecordingUploadsTest, RetryExportAndDismissActOnTheRecordingThatIsShown)
{
    const QString older = recordAndFail();
    const QString newer = recordAndFail();

    service.replaceNext(uploadRoute, standin::Reply::refusal(503, "Still down"));
    app.retrySaveRecording();
    ASSERT_EVENTUALLY(state().message == "Still down");
    EXPECT_EQ(sent("request_id").at(2), sent("request_id").at(1));

    FakeFileDialogs dialogs;
    const ScratchFolder folder;
    dialogs.answers = {{folder.path("copy.m4a")}, {folder.path("missing/copy.m4a")}};
    app.exportPendingRecording();
    ASSERT_EVENTUALLY(QFile::exists(folder.path("copy.m4a")));
    EXPECT_EQ(readFile(folder.path("copy.m4a")), readFile(newer));
    EXPECT_THAT(dialogs.requests.first().suggestedName.toStdString(),
        testing::MatchesRegex("Interview Recording [0-9 -]+\\.m4a"));
    app.exportPendingRecording();
    ASSERT_EVENTUALLY(app.error.value()().contains("copy.m4a"));

    app.dismissRecordingSaveState();
    EXPECT_TRUE(QFile::exists(older) && !QFile::exists(newer));
    EXPECT_EQ(state().message, "1 recording(s) still pending upload.");
    {
        const ScopedLanguage chinese(u"zh"_s);
        EXPECT_EQ(state().message, "还有 1 段录音待上传，点击重试或导出备份。") << "it follows the language";
    }
    app.dismissRecordingSaveState();
    EXPECT_FALSE(QFile::exists(older));
    EXPECT_EQ(state().phase, Phase::idle);
}

TEST_F(RecordingUploadsTest, AnExpiredSessionKeepsRecordingsForTheirOwnerAlone)
{
    const QString failed = recordAndFail();
    startListening();
    expireSession();
    const QString interrupted = audio->recordedFile;
    EXPECT_FALSE(app.streaming);

    restart();
    const standin::SignIn stranger = service.signIn("stranger@example.com");
    signIn(stranger);
    EXPECT_TRUE(app.pendingRecordings.value().isEmpty());
    EXPECT_EQ(state().phase, Phase::idle);
    app.retrySaveRecording();
    app.logout();
    EXPECT_TRUE(QFile::exists(failed) && QFile::exists(interrupted));

    signIn(service.signIn(service.account.email));
    ASSERT_EVENTUALLY(!QFile::exists(failed) && !QFile::exists(interrupted));
    EXPECT_EQ(app.libraryRevision.value(), 2);
    for (const standin::Request &request : service.requests(uploadRoute))
        EXPECT_NE(request.header("Authorization"), "Bearer " + stranger.token);
}

TEST_F(RecordingUploadsTest, LeavingOnPurposeDeletesThem)
{
    const std::function<void()> waysToLeave[] = {
        [this] { app.logout(); },
        [this] { signIn(service.signIn("stranger@example.com")); },
        [this] { await(app.deleteAccount()); },
    };
    for (const auto &leave : waysToLeave) {
        signIn(service.signIn(service.account.email));
        recordAndFail();
        startListening();
        leave();
        ASSERT_EVENTUALLY(QDir(liveRecordingsFolder()).isEmpty());
        EXPECT_EQ(state().phase, Phase::idle);
    }
}

TEST_F(RecordingUploadsTest, ARecordingMadeBeforeTheFirstLoadsEndJoinsTheSavedQueue)
{
    const QString older = makeLiveRecordingFile();
    const JSONValue::Object legacyEntry{
        {"fileURL", QUrl::fromLocalFile(older).toString(QUrl::FullyEncoded)}, {"title", "Old"}, {"requestID", "R1"}};
    writePrivateFile(PendingLiveRecordingStore::metadataURL(), json::encode(JSONValue(legacyEntry)));
    service.replaceAlways(uploadRoute, standin::Reply::refusal(503, "Storage is down"));
    const auto options = service.holdNext("/api/interviews/live/options");
    restartWithoutWaiting();
    ASSERT_EVENTUALLY(options.reached());

    const QString newer = record();
    ASSERT_EVENTUALLY(PendingLiveRecordingStore::load().size() == 2);
    const auto saved = json::decode<QList<JSONValue>>(readFile(PendingLiveRecordingStore::metadataURL()));
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0]["fileURL"], legacyEntry["fileURL"]);
    EXPECT_EQ(saved[0]["ownerID"].string(), app.userID.value());
    EXPECT_EQ(QUrl(*saved[1]["fileURL"].string()).toLocalFile(), newer);
}
