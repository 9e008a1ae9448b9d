#include "Screens/Recordings/RecordingsModel.h"

#include "Session/Recordings/PendingLiveRecording.h"
#include "support/TestSound.h"
#include "support/WorkspaceFixture.h"

#include <QFile>

using standin::Reply;

namespace {

const std::string uploadRoute = "POST /api/interview-recordings";

struct StandaloneRecordingOnDesktop : testing::Test, WorkspaceFixture {
    StandaloneRecordingOnDesktop() : WorkspaceFixture({.realAudio = true}) {}

    RecordingsModel &open()
    {
        model = std::make_shared<RecordingsModel>(app);
        viewHold = model->holdForView();
        model->appeared();
        EXPECT_TRUE(waitUntil([this] { return !model->recordings.loading.value(); }));
        return *model;
    }

    /// Records until `seconds` have been counted, and gives the file being written.
    QString record(qint64 seconds)
    {
        model->imports.startStandaloneRecording();
        EXPECT_TRUE(waitUntil([this, seconds] {
            return model->imports.standaloneRecorder.isRecording.value()
                && model->imports.standaloneRecorder.elapsedSeconds.value() >= seconds;
        }));
        return model->imports.standaloneRecorder.begun().value_or(RecordedLiveAudio()).fileURL;
    }

    static std::optional<PendingLiveRecording> listed(const QString &file)
    {
        for (const PendingLiveRecording &recording : PendingLiveRecordingStore::load()) {
            if (recording.fileURL == file)
                return recording;
        }
        return std::nullopt;
    }

    std::shared_ptr<RecordingsModel> model;
    std::shared_ptr<const void> viewHold;
};

} // namespace

TEST_F(StandaloneRecordingOnDesktop, IsListedFromItsStartKeptWhenItsUploadFailsAndDeletedOnceUploaded)
{
    open();
    const PlayingSound voice(PlayingSound::speakers, PlayingSound::Tone{});
    const QString file = record(2);
    ASSERT_EVENTUALLY(listed(file) && listed(file)->unfinished == true);
    app.streaming = true;
    EXPECT_FALSE(model->imports.canRecord());
    app.streaming = false;

    service.replaceNext(uploadRoute, Reply::refusal(503, "Storage is down"));
    model->imports.finishStandaloneRecording();
    ASSERT_EVENTUALLY(model->errorMessage.value() == "Storage is down" && !model->imports.uploading.value());
    EXPECT_TRUE(QFile::exists(file));
    ASSERT_EVENTUALLY(listed(file) && !listed(file)->unfinished);
    const std::string keptID = listed(file)->requestID.toStdString();
    EXPECT_EQ(service.lastRequest(uploadRoute).formPart("request_id")->content, keptID);
    EXPECT_EQ(service.lastRequest(uploadRoute).formPart("channel_mode")->content, "stereo_dual");
    EXPECT_TRUE(service.lastRequest(uploadRoute).formPart("title")->content.starts_with("Local Recording 20"));

    // The next start uploads what was kept.
    model.reset();
    viewHold.reset();
    restart();
    ASSERT_EVENTUALLY(service.requestCount(uploadRoute) == 2 && !QFile::exists(file));
    EXPECT_EQ(service.lastRequest(uploadRoute).formPart("request_id")->content, keptID);

    open();
    const QString second = record(1);
    model->imports.finishStandaloneRecording();
    ASSERT_EVENTUALLY(!model->imports.uploading.value() && !model->infoMessage.value().isEmpty());
    EXPECT_EQ(model->infoMessage.value(), "Local recording uploaded and queued for transcription.");
    EXPECT_FALSE(QFile::exists(second));
    ASSERT_EVENTUALLY(!listed(second));
    EXPECT_EQ(model->selectedRecordingID.value(), model->recordings.items().value().first().id);
    EXPECT_EQ(model->tagStore.tags(model->recordings.items().value().first().id), QStringList{u"interview"_s});
}

TEST_F(StandaloneRecordingOnDesktop, WhatACrashCutsShortIsUploadedAtTheNextStart)
{
    open();
    const PlayingSound voice(PlayingSound::speakers, PlayingSound::Tone{});
    const QString file = record(2);
    ASSERT_EVENTUALLY(listed(file));
    // Nothing finishes it: the screen goes as a killed process would leave it.
    model->imports.standaloneRecorder.stop();
    model.reset();
    viewHold.reset();
    restart();
    ASSERT_EVENTUALLY(service.requestCount(uploadRoute) == 1);
    EXPECT_TRUE(service.lastRequest(uploadRoute).formPart("title")->content.starts_with("Local Recording"));
}

TEST_F(StandaloneRecordingOnDesktop, ARecordingUnderASecondIsRefusedAndLeavingTheScreenUploads)
{
    open();
    model->imports.startStandaloneRecording();
    ASSERT_EVENTUALLY(model->imports.standaloneRecorder.isRecording.value());
    const QString file = model->imports.standaloneRecorder.begun()->fileURL;
    model->imports.finishStandaloneRecording();
    EXPECT_EQ(model->infoMessage.value(), "Recording too short (< 1s) to save.");
    EXPECT_FALSE(QFile::exists(file));
    ASSERT_EVENTUALLY(!listed(file));

    const PlayingSound voice(PlayingSound::speakers, PlayingSound::Tone{});
    record(1);
    model->disappeared();
    EXPECT_FALSE(model->imports.standaloneRecorder.isRecording.value());
    ASSERT_EVENTUALLY(service.requestCount(uploadRoute) == 1 && !model->imports.uploading.value());
}
