#pragma once

#include "Core/Phrase.h"
#include "Core/TaskSlot.h"
#include "Networking/UploadProgress.h"
#include "Services/Sound/RecordedLiveAudio.h"
#include "Services/Sound/StandaloneAudioRecorder.h"

#include <QProperty>
#include <QStringList>

class RecordingsModel;

/// The audio that the user brings in: a chosen or dropped file, or a recording made here, each uploaded with the tag
/// filtered by and the job chosen, one at a time.
class RecordingImports {
public:
    explicit RecordingImports(RecordingsModel &model);

    StandaloneAudioRecorder standaloneRecorder;
    QProperty<bool> captureSystemInStandalone{true};
    /// Whether the sound server offers the system audio; the choice is shown only then.
    QProperty<bool> canCaptureSystemAudio{false};
    QProperty<QString> importJobID;

    QProperty<bool> uploading{false};
    QProperty<UploadProgress> uploadProgress;

    bool canRecord() const;
    /// "Import Audio", or "Uploading 42%" while an upload runs.
    Phrase importTitle() const;

    void importRecordingFile();
    void importRecording(const QString &file);
    /// Takes the first supported file, or says what it wants.
    void importDropped(const QStringList &files);
    void startStandaloneRecording();
    void finishStandaloneRecording();

private:
    /// What goes with an upload, fixed when the user starts it.
    struct Upload {
        QString requestID, ownerID, tag, title;
        std::optional<QString> jobID, channelMode;
    };

    static QString standaloneTitle();
    Upload newUpload() const;

    Task<> chooseFileToImport();
    Task<> importFile(QString file, Upload values);
    Task<> upload(QString file, Upload values);
    Task<> startRecording();
    Task<> uploadStandalone(RecordedLiveAudio audio, Upload values);
    Task<> checkSystemAudio();

    RecordingsModel &m_model;
    std::optional<QString> m_standaloneRequestID;
    TaskSlot m_recordingStart;
    TaskSlot m_systemAudioCheck;
};
