#pragma once

#include "Core/Stream.h"
#include "Platform/Sound/SoundInput.h"

class LiveAudioRecorder;

/// The microphone, and the system audio if wanted, turned into frames for as long as this exists.
///
/// Starting throws AudioPermissionFailure, ServiceFailure when there is no microphone or no usable format, or
/// SoundInputError for what may pass by itself.
class AudioCapture {
public:
    /// Each is optional. The recorder is fed from the capture thread; the callbacks are made on the main thread.
    struct Outputs {
        std::shared_ptr<LiveAudioRecorder> recorder;
        std::function<void(const QByteArray &frame)> onFrame;
        std::function<void(int channel, double level)> onLevel;
        std::function<void()> onMicrophoneChanged;
        std::function<void(const SoundInputError &)> onLost;
    };

    /// Fails as starting would, without opening the device.
    static Task<> prepare(SoundSource source);
    static Task<std::shared_ptr<AudioCapture>> start(bool withSystemAudio, Outputs outputs);

    /// What the user is told of a failure of the source: the error itself if it may pass by itself.
    static std::exception_ptr explanation(SoundSource source, const SoundInputError &error);

    explicit AudioCapture(Outputs outputs);

private:
    static Task<std::shared_ptr<SoundInput>> open(
        std::shared_ptr<AudioCapture> self, SoundSource source, quint8 channel);

    void queueFrame(QByteArray frame);
    Task<> deliverFrames();
    void deliverLevel(int channel, double level);

    Outputs m_outputs;
    std::shared_ptr<SoundInput> m_microphone;
    std::shared_ptr<SoundInput> m_systemAudio;
    Stream<QByteArray> m_frames;
    TaskSlot m_delivery;
};
