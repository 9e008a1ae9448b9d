/*
 * Starting opens a recorder, hands it to the capture, which feeds it directly, and then starts the
 * seconds timer; stopping takes these apart and returns the finished file. The properties show the
 * state to observers. A lost device or failed write sets `error` but does not itself end the
 * recording, so `stop` is still needed.
 */
#include "Services/Sound/StandaloneAudioRecorder.h"

#include "Core/Activity.h"
#include "Services/Sound/AudioCapture.h"
#include "Services/Sound/LiveAudioRecorder.h"
#include "Services/Sound/RecordingClock.h"

Task<> StandaloneAudioRecorder::start(bool captureSystemAudio)
{
    if (isRecording || m_isStarting)
        co_return;
    // Covers the awaits below, during which `isRecording` is still false and a second call would
    // otherwise get through.
    const BusyScope starting(m_isStarting);
    error = Phrase();

    co_await AudioCapture::prepare(SoundSource::microphone);
    // A failed preparation gives false here instead of throwing, and the recording becomes mono.
    const bool withSystem = captureSystemAudio && co_await attempt(AudioCapture::prepare(SoundSource::systemAudio));

    auto recorder = co_await LiveAudioRecorder::start(withSystem);
    recorder->onFailure = [this](const Phrase &message) { showFailure(message); };
    m_capture = co_await AudioCapture::start(withSystem,
        {
            .recorder = recorder,
            .onLevel = [this](int channel, double level) { showLevel(channel, level); },
            .onLost = [this](const SoundInputError &loss) { showFailure(loss.phrase()); },
        });
    // Stored only once the capture runs; if that throws, `begun` and `stop` still find no
    // recording.
    m_recorder = std::move(recorder);

    includeSystemAudio = withSystem;
    elapsedSeconds = 0;
    m_timer.start(countSeconds(&elapsedSeconds));
    isRecording = true;
}

std::optional<RecordedLiveAudio> StandaloneAudioRecorder::begun() const
{
    if (!m_recorder)
        return std::nullopt;
    return m_recorder->begun();
}

std::optional<RecordedLiveAudio> StandaloneAudioRecorder::stop()
{
    const auto recorder = std::exchange(m_recorder, nullptr);
    if (!recorder)
        return std::nullopt;
    m_timer.cancel();
    // Let go before `finish`, since samples appended after the file is closed would not reach it.
    m_capture.reset();
    // Set before the levels are zeroed, so that a late level report is ignored and the meters stay
    // at zero.
    isRecording = false;
    inputLevel = 0;
    systemLevel = 0;
    return recorder->finish();
}

void StandaloneAudioRecorder::showLevel(int channel, double level)
{
    if (isRecording)
        (includeSystemAudio && channel == AudioFrame::systemChannel ? systemLevel : inputLevel) = level;
}

void StandaloneAudioRecorder::showFailure(const Phrase &message)
{
    inputLevel = 0;
    systemLevel = 0;
    // Later messages do not replace the first, which `start` clears.
    if (error.value().isEmpty())
        error = message;
}
