#pragma once

#include "Session/Live/HintRecord.h"
#include "Session/Live/Utterance.h"

#include <variant>

/// One row of the conversation: something that was said, or a hint.
struct TimelineEntry {
    std::variant<Utterance, SharedHint> content;

    /// Stays the same while a hint streams, and when a speaker is given a role.
    QString id() const;

    bool operator==(const TimelineEntry &) const = default;
};

/// Weaves the hints into the transcript: each right after the utterance that it answers, or else by its time.
QList<TimelineEntry> timelineEntries(const QList<Utterance> &transcript, QList<SharedHint> hints);

/// A row's time of day, the same in every language: "14:03:09".
QString timeOfDay(const QDateTime &moment);
