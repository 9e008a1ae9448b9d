#pragma once

#include "Core/Phrase.h"
#include "Core/TaskSlot.h"
#include "Services/Sound/RecordedLiveAudio.h"

#include <QProperty>

class AudioCapture;
class LiveAudioRecorder;

/// Records an interview or a voice note to a local file, with no transcription.
class StandaloneAudioRecorder {
public:
    QProperty<bool> isRecording{false};
    QProperty<qint64> elapsedSeconds{0};
    QProperty<double> inputLevel{0};
    QProperty<double> systemLevel{0};
    QProperty<bool> includeSystemAudio{false};
    /// The first thing that went wrong since the start: a lost device or a failed write. `stop` still gives what was
    /// recorded.
    QProperty<Phrase> error;

    /// Does nothing while a recording runs or is starting. Goes on with the microphone alone when the system audio
    /// cannot be had. Throws a Failure fit to show, AudioPermissionFailure among them.
    Task<> start(bool captureSystemAudio);

    /// The file being written, from the start on; none while not recording.
    std::optional<RecordedLiveAudio> begun() const;

    /// None when nothing ran, or the recording was not worth keeping.
    std::optional<RecordedLiveAudio> stop();

private:
    void showLevel(int channel, double level);
    void showFailure(const Phrase &message);

    QProperty<bool> m_isStarting{false};
    std::shared_ptr<LiveAudioRecorder> m_recorder;
    std::shared_ptr<AudioCapture> m_capture;
    TaskSlot m_timer;
};
