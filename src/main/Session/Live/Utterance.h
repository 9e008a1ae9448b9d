#pragma once

#include "Core/Clock.h"

#include <QDateTime>

/// The roles of a speaker, as the service spells them.
namespace SpeakerRole {
inline const QString interviewer = u"interviewer"_s;
inline const QString me = u"me"_s;
} // namespace SpeakerRole

// The channels of an online interview. Face to face, everything is heard on the first.
constexpr int interviewerChannel = 0;
constexpr int candidateChannel = 1;

/// A finished piece of speech.
struct Utterance {
    QString id;
    QString text;
    QString speaker;
    /// None until the user has said who the speaker is.
    std::optional<QString> role;
    QDateTime at;
    /// The same moment for measuring pauses, which setting the time of day does not disturb.
    Instant heardAt;

    bool operator==(const Utterance &) const = default;
};
