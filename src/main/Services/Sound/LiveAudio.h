#pragma once

#include "Core/Phrase.h"
#include "Core/Task.h"
#include "Services/Sound/RecordedLiveAudio.h"
#include "Services/Sound/SpeechEvent.h"

#include <functional>

/// One live transcription session, as its owner sees it. `NativeAudio` is the real one; tests of the owner script
/// their own. Every callback is made on the main thread, and none after `stop()` has returned.
class LiveAudio {
public:
    struct Options {
        /// Asks the service for a ticket, once for each connection attempt.
        std::function<Task<QString>(bool online)> ticket;
        /// Online: system audio on channel 0, microphone on 1. Face to face: the microphone alone, on 0.
        bool online = false;
        bool recordAudio = false;

        std::function<void()> ready;                            ///< Each time a connection starts to listen.
        std::function<void()> reconnecting;                     ///< Before each back-off. Optional.
        std::function<void(int channel, double level)> onLevel; ///< 0 to 1, for each frame. Optional.
        std::function<void(const SpeechEvent &)> receive;       ///< Each "speech" event, in order.
    };

    virtual ~LiveAudio() = default;

    /// Runs until stopped or cancelled. Throws `AudioPermissionFailure`, `ServiceFailure`, `AppError` or the
    /// `TransportFailure` of a refused certificate when the session cannot go on, after it has stopped and reported its
    /// recording. Cancellation leaves the recording to
    /// `stop()`, so that the owner can still choose to discard it.
    virtual Task<> run(Options options) = 0;

    /// Ends capture and the connection, and hands the recording to `onRecorded` before it returns. A stopped session
    /// is not used again.
    virtual void stop() = 0;

    /// The recording's file has been made. From now on it is what a crash would leave behind. Optional.
    std::function<void(const RecordedLiveAudio &)> onRecordingStarted;

    /// Receives the finished recording, unless it is too short to keep. Clear it before `stop()` to discard the
    /// recording: its file is then deleted.
    std::function<void(const RecordedLiveAudio &)> onRecorded;

    /// Recording could not start, or broke off; transcription goes on. Called at most once, and never before the
    /// first `ready`. What was written until then still reaches `onRecorded`.
    std::function<void(const Phrase &message)> onRecordingFailure;
};
