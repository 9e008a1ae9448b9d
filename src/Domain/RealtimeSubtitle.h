#pragma once

#include "Core/Record.h"

#include <QByteArrayView>

/// What is needed to join the voice room of a mock interview.
struct RealtimeConfig {
    QString roomId, taskId, token, userRtcId, appId;

    bool operator==(const RealtimeConfig &) const = default;
};
BOOST_DESCRIBE_STRUCT(RealtimeConfig, (), (roomId, taskId, token, userRtcId, appId))

/// A subtitle line as it is saved with its interview.
struct SubtitleEntry {
    QString messageId, role, content, timestamp;

    bool operator==(const SubtitleEntry &) const = default;
};
BOOST_DESCRIBE_STRUCT(SubtitleEntry, (), (messageId, role, content, timestamp))

struct SubtitleBatch {
    QList<SubtitleEntry> subtitles;

    bool operator==(const SubtitleBatch &) const = default;
};
BOOST_DESCRIBE_STRUCT(SubtitleBatch, (), (subtitles))

/// A subtitle as it arrives from the voice room.
struct RealtimeSubtitle {
    QString id;
    QString role; ///< "candidate" or "interviewer".
    QString text;
    bool isFinal = false, isParagraph = false;

    bool operator==(const RealtimeSubtitle &) const = default;
};

namespace RealtimeFrames {

/// The subtitles in one message of the voice room: JSON, bare or behind "subv" and a 32-bit length.
/// Throws for a broken frame or broken JSON; any other surprise just yields fewer subtitles.
QList<RealtimeSubtitle> decode(QByteArrayView message);

} // namespace RealtimeFrames
