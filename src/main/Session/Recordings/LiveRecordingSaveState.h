#pragma once

#include "Core/Phrase.h"
#include "Networking/UploadProgress.h"

#include <QString>

/// How the saving of a live recording stands.
struct LiveRecordingSaveState {
    enum class Phase { idle, uploading, saved, failed };

    Phase phase = Phase::idle;
    QString title;
    /// While uploading.
    UploadProgress progress;
    /// Once saved: the service's id.
    QString recordingID;
    /// Once failed: why, worded when read.
    Phrase message;

    static LiveRecordingSaveState idle() { return {}; }
    static LiveRecordingSaveState uploading(QString title, UploadProgress progress)
    {
        return {.phase = Phase::uploading, .title = std::move(title), .progress = progress};
    }
    static LiveRecordingSaveState saved(QString recordingID, QString title)
    {
        return {.phase = Phase::saved, .title = std::move(title), .recordingID = std::move(recordingID)};
    }
    static LiveRecordingSaveState failed(QString title, Phrase message)
    {
        return {.phase = Phase::failed, .title = std::move(title), .message = std::move(message)};
    }
};
