/*
 * Capture threads append chunks to the mixer, and a dedicated thread wakes every 200 ms to move
 * what is due into the file. Each side has its own mutex, and the mixer's is released before a
 * block is written. The first write error is kept, ends further writing and is reported on the
 * main thread. Finishing joins the thread, drains the mixer, closes the file and then keeps or
 * deletes it.
 */
#include "Services/Sound/LiveAudioRecorder.h"

#include "Core/Phrase.h"
#include "Core/TextRules.h"
#include "Core/Worker.h"
#include "Platform/Sound/AudioFileWriter.h"

#include <QFile>

#include <condition_variable>

namespace {

constexpr auto writeInterval = 200ms;
constexpr double shortestSeconds = 1;

std::unique_ptr<AudioFileWriter> createFile(bool stereo)
{
    const QString stem = u"%1/live-%2"_s.arg(liveRecordingsFolder(), newUUID().toLower());
    return createAudioFile(stem, {.sampleRate = AudioFrame::sampleRate, .channels = stereo ? 2 : 1});
}

} // namespace

Task<std::shared_ptr<LiveAudioRecorder>> LiveAudioRecorder::start(bool stereo, TimeSource now)
{
    std::shared_ptr<LiveAudioRecorder> recorder;
    try {
        recorder = co_await onWorker([=] { return std::make_shared<LiveAudioRecorder>(stereo, now); });
    } catch (const std::exception &error) {
        throw Failure(text("无法开始录音：%1", "Recording couldn’t start: %1").arg(phraseOf(error)));
    }
    // Started here and not in the constructor, because `weak_from_this` works only once the shared
    // pointer exists. The thread holds a raw pointer, so it does not keep the recorder alive;
    // `finish`, which the destructor calls, joins it first.
    recorder->m_thread = std::jthread(std::bind_front(&LiveAudioRecorder::writeUntilStopped, recorder.get()));
    co_return recorder;
}

// Members are initialised in declaration order: `m_file` is open before `m_begun` reads its path,
// and the start time is taken after that, so opening the file adds no silence.
LiveAudioRecorder::LiveAudioRecorder(bool stereo, TimeSource now)
    : m_now(std::move(now)),
      m_file(createFile(stereo)),
      m_begun{.fileURL = m_file->path(), .channelMode = stereo ? u"stereo_dual"_s : u"mono"_s},
      m_mixer(stereo),
      m_startedAt(m_now())
{}

LiveAudioRecorder::~LiveAudioRecorder()
{
    // Cleared first, so that an error met while finishing does not call into an owner that may be
    // gone.
    onFailure = nullptr;
    finish();
}

void LiveAudioRecorder::append(quint8 channel, std::span<const qint16> samples)
{
    const std::lock_guard lock(m_mixerMutex);
    m_mixer.append(channel, samples, samplesSinceStart());
}

void LiveAudioRecorder::writeDue()
{
    writeBlocks(&RecordingMixer::takeDue, samplesSinceStart());
}

std::optional<RecordedLiveAudio> LiveAudioRecorder::finish()
{
    // Assigning an empty thread requests a stop and joins, so the recorder's own thread no longer
    // writes when the rest is drained.
    m_thread = {};
    if (!m_file)
        return std::nullopt;
    writeBlocks(&RecordingMixer::takeRest, samplesSinceStart());
    tryWriting([this] { m_file->close(); });
    RecordedLiveAudio recording = m_begun;
    // At 16 kHz, 8,000 frames give 0.5 seconds, which is under `shortestSeconds`, so that file is
    // deleted below.
    recording.durationSeconds = double(m_file->framesKept()) / AudioFrame::sampleRate;
    m_file.reset();
    reportFailure();

    const std::lock_guard lock(m_mixerMutex);
    if (m_mixer.hasReceivedAudio() && recording.durationSeconds >= shortestSeconds && holdsAudio(recording.fileURL))
        return recording;
    QFile::remove(recording.fileURL);
    return std::nullopt;
}

void LiveAudioRecorder::writeUntilStopped(const std::stop_token &stop)
{
    // This mutex guards no data; the condition variable needs one for a timed wait that a stop
    // request can interrupt.
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any stopped;
    while (!stopped.wait_for(lock, stop, writeInterval, [&] { return stop.stop_requested(); }))
        writeDue();
}

void LiveAudioRecorder::writeBlocks(Take take, qint64 now)
{
    const auto nextBlock = [&] {
        // Locks are taken in the order file, then mixer. This one covers the cutting of a single
        // block, so `append` does not wait for the disk.
        const std::lock_guard lock(m_mixerMutex);
        return (m_mixer.*take)(now);
    };
    const std::lock_guard lock(m_fileMutex);
    // The mixer hands out limited blocks, so a backlog takes several turns until an empty one ends
    // the loop.
    while (m_file && !m_writeFailure) {
        const std::vector<qint16> block = nextBlock();
        if (block.empty())
            return;
        tryWriting([&] { m_file->write(block); });
    }
}

void LiveAudioRecorder::tryWriting(const std::function<void()> &write)
{
    try {
        write();
    } catch (const std::exception &error) {
        if (m_writeFailure)
            return;
        m_writeFailure = phraseOf(error);
        // The recorder may be destroyed before the main thread gets to this, hence the weak
        // pointer.
        postToMain([weak = weak_from_this()] {
            if (const auto self = weak.lock())
                self->reportFailure();
        });
    }
}

void LiveAudioRecorder::reportFailure()
{
    if (!m_writeFailure || !onFailure)
        return;
    const Phrase message = text("录音写入失败，已保留此前的内容：%1",
        "Recording stopped because it couldn’t be written. What was recorded so far is kept: %1");
    // The callback is emptied before it is called, so the posted report and the one from `finish`
    // cannot both deliver it.
    std::exchange(onFailure, nullptr)(message.arg(*m_writeFailure));
}

qint64 LiveAudioRecorder::samplesSinceStart() const
{
    using Samples = std::chrono::duration<qint64, std::ratio<1, AudioFrame::sampleRate>>;
    // The cast rounds down to whole samples: 250 ms at 16 kHz is 4,000.
    return std::chrono::duration_cast<Samples>(m_now() - m_startedAt).count();
}
