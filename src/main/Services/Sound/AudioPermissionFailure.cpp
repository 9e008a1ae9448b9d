/*
 * Picks the standard advice for an issue and hands it on as a Phrase, not as finished text, to the
 * constructor that takes one.
 */
#include "Services/Sound/AudioPermissionFailure.h"

#include "Core/Phrase.h"

namespace {

Phrase advice(AudioPermissionIssue issue)
{
    if (issue == AudioPermissionIssue::microphone) {
        return text("请在声音设置中允许 Quorvanta 使用麦克风。",
            "Please allow Quorvanta to access the microphone in the sound settings.");
    }
    return text("请在声音设置中允许 Quorvanta 录制系统音频。",
        "Please allow Quorvanta to capture system audio in the sound settings.");
}

} // namespace

AudioPermissionFailure::AudioPermissionFailure(AudioPermissionIssue issue)
    : AudioPermissionFailure(issue, advice(issue))
{}
