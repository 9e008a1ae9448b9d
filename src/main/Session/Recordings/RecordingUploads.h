#pragma once

#include "Core/Observation.h"
#include "Core/TaskSlot.h"
#include "Core/Worker.h"
#include "Session/Recordings/LiveRecordingSaveState.h"
#include "Session/Recordings/PendingLiveRecording.h"

class LiveOptions;
struct RecordedLiveAudio;
struct SharedState;

/// Gets live recordings to the service, one at a time. A file stays on disk until the service has it or the user gives
/// it up, and is only ever shown to, and uploaded for, the user who recorded it.
class RecordingUploads {
public:
    RecordingUploads(SharedState &shared, LiveOptions &options);

    /// Those of the signed-in user, oldest first.
    QProperty<QList<PendingLiveRecording>> pendingRecordings;
    QProperty<LiveRecordingSaveState> recordingSaveState;
    /// Why the last copy of a recording could not be exported; empty otherwise.
    QProperty<Phrase> exportError;

    /// Puts a recording that has just begun on the saved list, though not in the queue: should the application never
    /// get to finish it, the next start uploads what there is.
    void listRecordingUnderWay(const RecordedLiveAudio &audio, const std::optional<QString> &jobID);
    /// For when the interview has ended, with or without a recording.
    void unlistRecordingUnderWay();

    /// The same for a recording made without an interview, which its screen uploads. Gives the request id that its
    /// uploads must carry.
    QString listStandaloneRecording(
        const RecordedLiveAudio &audio, const QString &title, const std::optional<QString> &jobID);
    /// Once the service has it, or it is deleted.
    void unlistStandaloneRecording(const QString &fileURL);
    /// After a failed upload: the file stays listed, as finished, and the next start uploads it.
    void keepStandaloneRecording(const QString &fileURL, const QString &title);

    /// Queues a finished recording.
    void handleRecordedAudio(const RecordedLiveAudio &audio, const std::optional<QString> &jobID);
    void resumePendingRecordingIfNeeded();

    // These act on the recording that `recordingSaveState` tells of.
    void retrySaveRecording();
    /// A failure to write the copy goes to `error`.
    void exportPendingRecording();
    /// Dismissing a failure deletes its recording.
    void dismissRecordingSaveState();

protected:
    void deleteRecordingsOf(const QString &userID);
    /// Shows and uploads the recordings of the user who came, or of nobody, and sets the others' aside.
    void switchToUser(const std::optional<QString> &userID);

private:
    void setQueueAside();
    void discard(const PendingLiveRecording &recording);
    void persist();

    std::optional<PendingLiveRecording> shownRecording() const;
    void show(const PendingLiveRecording &recording, LiveRecordingSaveState state);
    PendingLiveRecording entryFor(const RecordedLiveAudio &audio, const std::optional<QString> &jobID) const;
    QString buildLiveRecordingTitle(const std::optional<QString> &jobID) const;

    Task<> uploadStartingWith(PendingLiveRecording first);
    /// Whether it succeeded.
    Task<bool> upload(PendingLiveRecording recording);
    Task<> exportCopy(PendingLiveRecording recording);

    SharedState &m_shared;
    LiveOptions &m_options;
    /// The recordings of users who are not signed in.
    QList<PendingLiveRecording> m_setAside;
    std::optional<PendingLiveRecording> m_underWay;
    QList<PendingLiveRecording> m_standaloneUnderWay;
    QString m_shownRequestID;
    WorkerQueue m_disk;
    TaskSlot m_export;
    TaskSlot m_upload;
};
