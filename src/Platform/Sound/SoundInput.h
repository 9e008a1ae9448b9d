#pragma once

#include "Core/Completion.h"

#include <span>

class SoundCapture;

enum class SoundSource {
    microphone,  ///< The default input, or another real one if that is a monitor.
    systemAudio, ///< The monitor of the default output.
};

class SoundInputError : public Failure {
public:
    enum class Reason {
        noServer,
        refused,
        noDevice,
        deviceFailed,
        /// The server reports a format for the device that cannot be captured, or refuses the stream's.
        unusableFormat,
    };

    explicit SoundInputError(Reason reason);

    Reason reason;
};

/// Captures one source from the sound server for as long as it exists, on the thread of the server's connection, which
/// the sources open at the same time share, and follows a change of the default device.
class SoundInput {
public:
    /// Mono, at the device's own rate, about 20 ms at a time.
    using SampleHandler = std::function<void(std::span<const float> samples, int sampleRate)>;

    struct Handlers {
        SampleHandler samples; ///< Called on the capture thread: it must not wait.
        // These two are called on the main thread, and are optional.
        std::function<void()> deviceChanged;
        std::function<void(const SoundInputError &)> lost;
    };

    /// Looks for the device without opening it. Both throw SoundInputError.
    static Task<> check(SoundSource source);
    static Task<std::shared_ptr<SoundInput>> open(SoundSource source, Handlers handlers);

    explicit SoundInput(Handlers handlers);
    ~SoundInput();

private:
    void started();
    void failed(SoundInputError::Reason reason);

    Handlers m_handlers;
    Completion<> m_opened;
    std::unique_ptr<SoundCapture> m_capture;
};
