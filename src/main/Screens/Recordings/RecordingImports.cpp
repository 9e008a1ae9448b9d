#include "Screens/Recordings/RecordingsModel.h"

#include "Core/Activity.h"
#include "Core/TextRules.h"
#include "Data/RecordingAudioFiles.h"
#include "Data/Requests.h"
#include "Platform/FileDialogs.h"
#include "Session/Workspace.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

// Bringing audio in: a chosen or dropped file, or a recording made here, each uploaded with the page's tag and job.

namespace {

const QString defaultTag = u"interview"_s;

} // namespace

void RecordingsModel::importRecordingFile()
{
    if (uploading.value() || !app.session.value())
        return;
    runToTheEnd(chooseFileToImport());
}

Task<> RecordingsModel::chooseFileToImport()
{
    const QStringList files = co_await fileDialogs().chooseFiles({
        .title = text("导入录音", "Import Audio"),
        .confirmLabel = text("导入录音", "Import Audio"),
        .extensions = RecordingAudioFiles::supportedExtensions(),
    });
    if (!files.isEmpty())
        importRecording(files.first());
}

void RecordingsModel::importDropped(const QStringList &files)
{
    const auto audio = std::ranges::find_if(files, &RecordingAudioFiles::isSupported);
    if (audio == files.end()) {
        errorMessage = text("请拖入 M4A / MP3 / WAV / AAC / OGG / WEBM 等音频文件。",
            "Please drop an audio file (M4A, MP3, WAV, AAC, OGG, WEBM, etc.).")();
        return;
    }
    importRecording(*audio);
}

void RecordingsModel::importRecording(const QString &file)
{
    if (uploading.value() || !app.session.value())
        return;
    uploadProgress = UploadProgress();
    errorMessage = QString();
    runToTheEnd(importFile(file, newUpload()));
}

RecordingsModel::Upload RecordingsModel::newUpload() const
{
    return {
        .requestID = newUUID(),
        .ownerID = userID().value_or(QString()),
        .tag = selectedTagFilter.value().value_or(defaultTag),
        .jobID = unlessEmpty(importJobID),
    };
}

Task<> RecordingsModel::importFile(QString file, Upload values)
{
    const BusyScope scope(uploading);
    PreparedRecordingAudio staged;
    try {
        staged = co_await RecordingAudioFiles::shared().prepare(file);
    } catch (const std::exception &failure) {
        errorMessage = messageOf(failure);
        co_return;
    }
    values.title = QFileInfo(file).completeBaseName();
    try {
        co_await upload(staged.file, values);
        infoMessage = text("录音已上传，后台正在转写与整理。", "Recording uploaded and queued for transcription.")();
    } catch (const std::exception &failure) {
        errorMessage = messageOf(failure);
    }
    RecordingAudioFiles::shared().remove(staged);
}

/// Uploads one file. What follows a success is the same for an import and for a recording made here.
Task<> RecordingsModel::upload(QString file, Upload values)
{
    const InterviewRecording created = co_await app.api.repository.uploadRecording({
        .file = file,
        .title = values.title,
        .requestID = values.requestID,
        .jobID = values.jobID,
        .ownerID = values.ownerID,
        .channelMode = values.channelMode,
        .progress = [this](UploadProgress sent) { uploadProgress = sent; },
    });
    tagStore.setTags({values.tag}, created.id, values.ownerID);
    // A list that was loaded meanwhile may have brought it already.
    store.insert(created);
    selectedRecordingID = created.id;
}

void RecordingsModel::startStandaloneRecording()
{
    errorMessage = QString();
    infoMessage = QString();
    m_recordingStart.start(startRecording());
}

QString RecordingsModel::standaloneTitle()
{
    return text("本地录音 %1", "Local Recording %1")
        .arg(QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm"_s))();
}

Task<> RecordingsModel::startRecording()
{
    try {
        co_await standaloneRecorder.start(captureSystemInStandalone);
    } catch (const std::exception &failure) {
        errorMessage = messageOf(failure);
        co_return;
    }
    // Listed from its first second, so that what a crash leaves of it is uploaded at the next start.
    if (const std::optional<RecordedLiveAudio> begun = standaloneRecorder.begun(); begun && userID())
        m_standaloneRequestID = app.listStandaloneRecording(*begun, standaloneTitle(), unlessEmpty(importJobID));
}

void RecordingsModel::finishStandaloneRecording()
{
    const std::optional<RecordedLiveAudio> begun = standaloneRecorder.begun();
    const std::optional<RecordedLiveAudio> recorded = standaloneRecorder.stop();
    const std::optional<QString> listedID = std::exchange(m_standaloneRequestID, std::nullopt);
    if (!recorded) {
        if (begun)
            app.unlistStandaloneRecording(begun->fileURL);
        infoMessage = text("录音时长不足 1 秒，未保存。", "Recording too short (< 1s) to save.")();
        return;
    }
    if (!userID()) {
        QFile::remove(recorded->fileURL);
        app.unlistStandaloneRecording(recorded->fileURL);
        return;
    }
    Upload values = newUpload();
    values.title = standaloneTitle();
    values.channelMode = recorded->channelMode;
    if (listedID)
        values.requestID = *listedID;
    uploading = true;
    uploadProgress = UploadProgress();
    errorMessage = QString();
    runToTheEnd(uploadStandalone(*recorded, values));
}

Task<> RecordingsModel::uploadStandalone(RecordedLiveAudio audio, Upload values)
{
    const BusyScope scope(uploading);
    try {
        co_await upload(audio.fileURL, values);
    } catch (const std::exception &failure) {
        // The file is the only copy: it stays, and the next start uploads it.
        errorMessage = messageOf(failure);
        app.keepStandaloneRecording(audio.fileURL, values.title);
        co_return;
    }
    infoMessage = text("本地录音已保存并开始转写整理。", "Local recording uploaded and queued for transcription.")();
    QFile::remove(audio.fileURL);
    app.unlistStandaloneRecording(audio.fileURL);
    app.notifyLibraryChanged();
}
