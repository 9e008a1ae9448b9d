#pragma once

#include "Core/Record.h"

/// A live recording that is on this computer and not yet on the service.
struct PendingLiveRecording {
    /// The path of the audio file.
    QString fileURL;
    QString title;
    /// Goes with every attempt, so that the service stores the recording once.
    QString requestID;
    std::optional<QString> jobID, channelMode;
    /// Whose interview it is. Entries of earlier versions have none, and go to whoever signs in.
    std::optional<QString> ownerID;
    /// Set while it is being recorded, and so also on what a crash has left.
    std::optional<bool> unfinished;

    bool operator==(const PendingLiveRecording &) const = default;
};
BOOST_DESCRIBE_STRUCT(PendingLiveRecording, (), (fileURL, title, requestID, jobID, channelMode, ownerID, unfinished))

/// Keeps the list of pending recordings between runs, leaving out those whose audio is gone. Nothing here fails.
/// Saving waits for the disk, so it belongs on a worker.
namespace PendingLiveRecordingStore {

QString metadataURL();
QList<PendingLiveRecording> load();
void save(const QList<PendingLiveRecording> &recordings);

} // namespace PendingLiveRecordingStore
