#pragma once

#include "Core/Clock.h"
#include "Core/Phrase.h"
#include "Services/Sound/RecordedLiveAudio.h"
#include "Services/Sound/RecordingMixer.h"

#include <mutex>
#include <thread>

class AudioFileWriter;

/// Keeps the audio of a session in one local file that follows the clock. Encoding and writing happen on a thread of
/// its own, so capture never waits for the disk.
class LiveAudioRecorder : public std::enable_shared_from_this<LiveAudioRecorder> {
public:
    /// Monotonic, and callable from any thread.
    using TimeSource = std::function<Instant()>;

    /// Opens the file and begins. Throws a Failure fit to show.
    static Task<std::shared_ptr<LiveAudioRecorder>> start(bool stereo, TimeSource now = std::chrono::steady_clock::now);

    /// Blocks; `start` does this on a worker.
    LiveAudioRecorder(bool stereo, TimeSource now);
    /// Finishes the file if need be, and leaves it on the disk if it is worth keeping.
    ~LiveAudioRecorder();

    /// The recording as it was at its start.
    const RecordedLiveAudio &begun() const { return m_begun; }

    /// Takes 16 kHz samples that have just been captured. Callable from any thread.
    void append(quint8 channel, std::span<const qint16> samples);

    /// Writes what the clock has made due, as the recorder's own thread does five times a second.
    void writeDue();

    /// Closes the file. One that is too short, or never received audio, is deleted and gives none; so does a second
    /// call.
    std::optional<RecordedLiveAudio> finish();

    /// Told once, on the main thread, that writing has failed for good. `finish` still gives what was written before.
    std::function<void(const Phrase &message)> onFailure;

private:
    using Take = std::vector<qint16> (RecordingMixer::*)(qint64);

    void writeUntilStopped(const std::stop_token &stop);
    void writeBlocks(Take take, qint64 now);
    void tryWriting(const std::function<void()> &write);
    void reportFailure();
    qint64 samplesSinceStart() const;

    const TimeSource m_now;

    std::mutex m_fileMutex; ///< Never taken by a capture thread.
    std::unique_ptr<AudioFileWriter> m_file;
    std::optional<Phrase> m_writeFailure;

    const RecordedLiveAudio m_begun;

    std::mutex m_mixerMutex;
    RecordingMixer m_mixer;

    const Instant m_startedAt;
    std::jthread m_thread;
};
