#pragma once

#include "Core/Failure.h"

enum class AudioPermissionIssue { microphone, screenAudio };

/// Capture cannot start until the user changes something in the sound settings.
class AudioPermissionFailure : public Failure {
public:
    /// With the standard advice for the issue, in the current language.
    explicit AudioPermissionFailure(AudioPermissionIssue issue);
    /// Words of the program's own, which follow the language.
    AudioPermissionFailure(AudioPermissionIssue issue, Phrase message) : Failure(std::move(message)), issue(issue) {}
    /// Words that stay as they are.
    AudioPermissionFailure(AudioPermissionIssue issue, const QString &message) : Failure(message), issue(issue) {}

    AudioPermissionIssue issue;
};
