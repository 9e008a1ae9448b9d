/*
 * Brings audio into the library by two routes, a chosen or dropped file and a recording made on
 * this machine, which meet in upload(). An imported file is staged first, and what was staged is
 * removed whether the upload succeeds or fails; a local recording keeps its file until the upload
 * has succeeded. Both routes raise `uploading` while they work and report through the model's
 * errorMessage and infoMessage. What goes with an upload is gathered by newUpload() before its
 * task starts, so a later change of filter or job does not touch an upload under way.
 */
#include "Screens/Recordings/RecordingImports.h"

#include "Core/Activity.h"
#include "Core/TextRules.h"
#include "Data/RecordingAudioFiles.h"
#include "Data/Requests.h"
#include "Platform/FileDialogs.h"
#include "Screens/Recordings/RecordingsModel.h"
#include "Services/Sound/AudioCapture.h"
#include "Session/Workspace.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

const QString defaultTag = u"interview"_s;

} // namespace

RecordingImports::RecordingImports(RecordingsModel &model) : m_model(model)
{
    m_systemAudioCheck.start(checkSystemAudio());
}

// Reads two observable values, so a button enabled through it follows both the upload and the live
// stream.
bool RecordingImports::canRecord() const
{
    return !uploading.value() && !m_model.app.streaming.value();
}

Phrase RecordingImports::importTitle() const
{
    // A closure rather than a fixed text, so the title is worked out again as the progress moves.
    return Phrase([this] {
        if (!uploading.value())
            return text("导入录音", "Import Audio")();
        return text("上传中 %1", "Uploading %1").arg(uploadProgress.value().percentText())();
    });
}

void RecordingImports::importRecordingFile()
{
    if (uploading.value())
        return;
    m_model.runToTheEnd(chooseFileToImport());
}

Task<> RecordingImports::chooseFileToImport()
{
    const QStringList files = co_await fileDialogs().chooseFiles({
        .title = text("导入录音", "Import Audio")(),
        .confirmLabel = text("导入录音", "Import Audio")(),
        .extensions = RecordingAudioFiles::supportedExtensions(),
    });
    // No file chosen changes nothing and is not an error; of several, the first is taken.
    if (!files.isEmpty())
        importRecording(files.first());
}

void RecordingImports::importDropped(const QStringList &files)
{
    // Dropping notes.txt, a.mp3 and b.wav together imports a.mp3 alone, without a message about
    // the other two.
    const auto audio = std::ranges::find_if(files, &RecordingAudioFiles::isSupported);
    if (audio == files.end()) {
        m_model.errorMessage = text("请拖入 M4A / MP3 / WAV / AAC / OGG / WEBM 等音频文件。",
            "Please drop an audio file (M4A, MP3, WAV, AAC, OGG, WEBM, etc.).");
        return;
    }
    importRecording(*audio);
}

void RecordingImports::importRecording(const QString &file)
{
    // Asked again although importRecordingFile() has asked already: a dropped file may have begun
    // to upload while the file dialog was open.
    if (uploading.value())
        return;
    // Without this reset the title would show the last upload's percentage until the first report
    // of the new one.
    uploadProgress = UploadProgress();
    m_model.errorMessage = Phrase();
    m_model.runToTheEnd(importFile(file, newUpload()));
}

RecordingImports::Upload RecordingImports::newUpload() const
{
    // With no tag filtered by, the upload is tagged "interview". The title is left for the caller
    // to fill in, and an empty job choice becomes no job at all.
    return {
        .requestID = newUUID(),
        .ownerID = m_model.ownerID,
        .tag = m_model.selectedTagFilter.value().value_or(defaultTag),
        .jobID = unlessEmpty(importJobID),
    };
}

Task<> RecordingImports::importFile(QString file, Upload values)
{
    // Covers the staging as well as the upload, so a second import is refused from the moment the
    // file is being prepared.
    const BusyScope scope(uploading);
    // Declared outside the try block because remove() at the end needs it.
    PreparedRecordingAudio staged;
    try {
        staged = co_await RecordingAudioFiles::shared().prepare(file);
    } catch (const std::exception &failure) {
        m_model.errorMessage = phraseOf(failure);
        co_return;
    }
    // Drops the last suffix and nothing more: "round.2.mp3" becomes "round.2".
    values.title = QFileInfo(file).completeBaseName();
    try {
        co_await upload(staged.file, values);
        m_model.infoMessage =
            text("录音已上传，后台正在转写与整理。", "Recording uploaded and queued for transcription.");
    } catch (const std::exception &failure) {
        m_model.errorMessage = phraseOf(failure);
    }
    // Reached after a failed upload too, since that exception is caught above; a failed prepare()
    // has returned before this.
    RecordingAudioFiles::shared().remove(staged);
}

/// Uploads one file. What follows a success is the same for an import and for a recording made here.
Task<> RecordingImports::upload(QString file, Upload values)
{
    const InterviewRecording created = co_await m_model.app.api.repository.uploadRecording({
        .file = file,
        .title = values.title,
        .requestID = values.requestID,
        .jobID = values.jobID,
        .ownerID = values.ownerID,
        .channelMode = values.channelMode,
        .progress = [this](UploadProgress sent) { uploadProgress = sent; },
    });
    // Tags are not part of the request. They are kept here under the id that the service gave, and
    // set before the insert so that the new card does not first appear with the default tag.
    m_model.tagStore.setTags({values.tag}, created.id);
    // A list that was loaded meanwhile may have brought it already.
    m_model.recordings.store.insert(created);
    // Comes after the insert, so that the id chosen already has its recording in the store.
    m_model.selectedRecordingID = created.id;
}

void RecordingImports::startStandaloneRecording()
{
    m_model.errorMessage = Phrase();
    m_model.infoMessage = Phrase();
    m_recordingStart.start(startRecording());
}

QString RecordingImports::standaloneTitle()
{
    return text("本地录音 %1", "Local Recording %1")
        .arg(QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm"_s))();
}

Task<> RecordingImports::startRecording()
{
    try {
        co_await standaloneRecorder.start(captureSystemInStandalone);
    } catch (const std::exception &failure) {
        m_model.errorMessage = phraseOf(failure);
        co_return;
    }
    // Listed from its first second, so that what a crash leaves of it is uploaded at the next start.
    if (const std::optional<RecordedLiveAudio> begun = standaloneRecorder.begun(); begun)
        m_standaloneRequestID =
            m_model.app.listStandaloneRecording(*begun, standaloneTitle(), unlessEmpty(importJobID));
}

void RecordingImports::finishStandaloneRecording()
{
    // Read before stop(), because a recording that is too short yields nothing from stop() and its
    // file is still needed to unlist it.
    const std::optional<RecordedLiveAudio> begun = standaloneRecorder.begun();
    const std::optional<RecordedLiveAudio> recorded = standaloneRecorder.stop();
    // Takes the id and clears the member in one step, so the next recording cannot inherit it.
    const std::optional<QString> listedID = std::exchange(m_standaloneRequestID, std::nullopt);
    if (!recorded) {
        if (begun)
            m_model.app.unlistStandaloneRecording(begun->fileURL);
        m_model.infoMessage = text("录音时长不足 1 秒，未保存。", "Recording too short (< 1s) to save.");
        return;
    }
    // Finished as the user signs out, it goes with the rest of their recordings.
    if (m_model.user->hasEnded()) {
        QFile::remove(recorded->fileURL);
        m_model.app.unlistStandaloneRecording(recorded->fileURL);
        return;
    }
    Upload values = newUpload();
    values.title = standaloneTitle();
    values.channelMode = recorded->channelMode;
    // Keeps the request ID under which the recording was listed at its start, so the listing and
    // this upload carry the same one.
    if (listedID)
        values.requestID = *listedID;
    // Set before the task is handed over, so canRecord() does not depend on when the task first
    // runs.
    uploading = true;
    uploadProgress = UploadProgress();
    m_model.errorMessage = Phrase();
    m_model.runToTheEnd(uploadStandalone(*recorded, values));
}

Task<> RecordingImports::uploadStandalone(RecordedLiveAudio audio, Upload values)
{
    const BusyScope scope(uploading);
    try {
        co_await upload(audio.fileURL, values);
    } catch (const std::exception &failure) {
        // The file is the only copy: it stays, and the next start uploads it.
        m_model.errorMessage = phraseOf(failure);
        m_model.app.keepStandaloneRecording(audio.fileURL, values.title);
        co_return;
    }
    m_model.infoMessage =
        text("本地录音已保存并开始转写整理。", "Local recording uploaded and queued for transcription.");
    // The file goes only after upload() has returned without throwing; any failure has left
    // through the catch block.
    QFile::remove(audio.fileURL);
    m_model.app.unlistStandaloneRecording(audio.fileURL);
    m_model.app.notifyLibraryChanged();
}

Task<> RecordingImports::checkSystemAudio()
{
    // The flag starts as false, so the checkbox stays hidden until this check has succeeded.
    canCaptureSystemAudio = co_await attempt(AudioCapture::prepare(SoundSource::systemAudio));
}
