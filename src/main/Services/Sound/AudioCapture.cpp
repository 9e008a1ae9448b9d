/*
 * Opens the microphone and, if wanted, the system audio, and passes their sound on as frames and
 * levels. Each input feeds a PCMSource of its own, whose frames are relayed to queueFrame() and
 * wait in m_frames until deliverFrames() hands them to the owner. Both sources share that one
 * queue and delivery task. Errors of the inputs pass through explanation() on the way to the
 * caller.
 */
#include "Services/Sound/AudioCapture.h"

#include "Core/Concurrency.h"
#include "Core/Phrase.h"
#include "Core/Worker.h"
#include "Domain/ServiceFailure.h"
#include "Services/Sound/AudioFrame.h"
#include "Services/Sound/AudioPermissionFailure.h"
#include "Services/Sound/PCMSource.h"

namespace {

/// Rethrows the failure of `task` as what the user can do about it.
template <class T> Task<T> explained(SoundSource source, Task<T> task)
{
    // Only SoundInputError is translated; other exceptions pass through unchanged.
    try {
        co_return co_await task;
    } catch (const SoundInputError &error) {
        std::rethrow_exception(AudioCapture::explanation(source, error));
    }
}

} // namespace

std::exception_ptr AudioCapture::explanation(SoundSource source, const SoundInputError &error)
{
    using enum SoundInputError::Reason;
    const bool isMicrophone = source == SoundSource::microphone;
    if (error.reason == refused)
        return std::make_exception_ptr(AudioPermissionFailure(
            isMicrophone ? AudioPermissionIssue::microphone : AudioPermissionIssue::screenAudio));
    // Takes both device faults of the microphone, so the two cases below concern system audio
    // alone.
    if ((error.reason == noDevice || error.reason == unusableFormat) && isMicrophone)
        return std::make_exception_ptr(ServiceFailure(text("未找到可用麦克风。", "No available microphone found.")));
    if (error.reason == noDevice) {
        return std::make_exception_ptr(AudioPermissionFailure(AudioPermissionIssue::screenAudio,
            text("当前无法获取系统音频，请检查系统音频设备后重试。",
                "System audio is currently unavailable. Check your output device and try again.")));
    }
    if (error.reason == unusableFormat) {
        return std::make_exception_ptr(ServiceFailure(text("系统音频格式不可用，请检查输出设备后重试。",
            "The system audio's format is unavailable. Check your output device and try again.")));
    }
    // Any other reason goes back as the original error, so a caller can still catch it as
    // SoundInputError.
    return std::make_exception_ptr(error);
}

AudioCapture::AudioCapture(Outputs outputs) : m_outputs(std::move(outputs))
{
    // Delivery starts before any input is opened and simply waits until the first frame is queued.
    m_delivery.start(deliverFrames());
}

Task<> AudioCapture::prepare(SoundSource source)
{
    return explained(source, SoundInput::check(source));
}

Task<std::shared_ptr<AudioCapture>> AudioCapture::start(bool withSystemAudio, Outputs outputs)
{
    // Here rather than on a capture thread, which could not tell anyone that it is missing.
    co_await onWorker([] { Resampler::load(); });
    const auto self = std::make_shared<AudioCapture>(std::move(outputs));
    // With system audio the microphone is channel 1 and the system 0; alone, the microphone is
    // channel 0. If the second open throws, the caller gets no capture at all.
    self->m_microphone = co_await open(self, SoundSource::microphone, AudioFrame::microphoneChannel(withSystemAudio));
    if (withSystemAudio)
        self->m_systemAudio = co_await open(self, SoundSource::systemAudio, AudioFrame::systemChannel);
    co_return self;
}

Task<std::shared_ptr<SoundInput>> AudioCapture::open(
    std::shared_ptr<AudioCapture> self, SoundSource source, quint8 channel)
{
    const Outputs &outputs = self->m_outputs;
    PCMSource::Outputs framed{.recorder = outputs.recorder};
    // The relays are installed only for callbacks that exist, which is why deliverFrames() and
    // deliverLevel() can call them without a check.
    if (outputs.onFrame)
        framed.sink = relayToMain(self, &AudioCapture::queueFrame);
    if (outputs.onLevel)
        framed.onLevel = relayToMain(self, &AudioCapture::deliverLevel);

    // The bound shared pointer keeps the PCMSource alive as long as the samples handler. Only the
    // microphone reports a changed device.
    SoundInput::Handlers handlers{
        .samples = std::bind_front(&PCMSource::consume, std::make_shared<PCMSource>(channel, std::move(framed))),
        .deviceChanged = source == SoundSource::microphone ? outputs.onMicrophoneChanged : nullptr,
        .lost = outputs.onLost,
    };
    return explained(source, SoundInput::open(source, std::move(handlers)));
}

void AudioCapture::queueFrame(QByteArray frame)
{
    m_frames.sender().send(std::move(frame));
}

// One in each turn of the event loop. All that piled up while the main thread was held would otherwise arrive before
// any could be sent, overflow the connection's queue, and cost the words spoken during the reconnection.
Task<> AudioCapture::deliverFrames()
{
    while (const auto frame = co_await m_frames.next()) {
        m_outputs.onFrame(*frame);
        // Gives the event loop a turn between frames, so five queued frames are spread over five
        // turns.
        co_await nextTurn();
    }
}

void AudioCapture::deliverLevel(int channel, double level)
{
    m_outputs.onLevel(channel, level);
}
