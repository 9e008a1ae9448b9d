#pragma once

#include <QString>

/// A local recording.
struct RecordedLiveAudio {
    QString fileURL;            ///< The path of the file.
    double durationSeconds = 0; ///< Known once it is finished.
    QString channelMode;        ///< "stereo_dual" (interviewer left, candidate right) or "mono".

    bool operator==(const RecordedLiveAudio &) const = default;
};

/// Where recordings wait for their upload. Made on demand; throws a Failure where it cannot be.
QString liveRecordingsFolder();

/// Whether there is more in a recording's file than its header.
bool holdsAudio(const QString &fileURL);
