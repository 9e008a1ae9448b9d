#pragma once

#include <QString>

/// A finished local recording that is worth keeping.
struct RecordedLiveAudio {
    QString fileURL; ///< The path of the closed file.
    double durationSeconds = 0;
    QString channelMode; ///< "stereo_dual" (interviewer left, candidate right) or "mono".

    bool operator==(const RecordedLiveAudio &) const = default;
};

/// Where recordings wait for their upload. Made on demand; throws a Failure where it cannot be.
QString liveRecordingsFolder();
