/*
 * Drives one live interview from the sign-in check to shutdown. start() empties the previous
 * conversation, makes a capture and runs it in a cancellable task, and the capture's callbacks
 * then feed the transcript, the levels and the observable flags. A failure caught in run() ends
 * through the same stop() that callers use, and then leaves its reason in sessionError. m_audio
 * holds the current capture and is emptied whenever the audio is released.
 */
#include "Session/Live/LiveSession.h"

#include "Core/TextRules.h"
#include "Services/Sound/NativeAudio.h"
#include "Services/Sound/RecordingClock.h"
#include "Session/Live/LiveOptions.h"
#include "Session/Live/PromptPanel.h"
#include "Session/Recordings/RecordingUploads.h"

namespace {

constexpr double smallestLevelChange = 0.03;

} // namespace

LiveSession::LiveSession(const Collaborators &collaborators)
    : makeAudio([] { return std::make_shared<NativeAudio>(); }),
      m_with(collaborators),
      m_detector(collaborators.transcript, collaborators.hints)
{}

LiveSession::~LiveSession()
{
    releaseAudio();
}

void LiveSession::start()
{
    // The sign-in check comes first, so it is made even while a session is streaming. A second
    // start then leaves the running session as it is.
    if (!m_with.shared.requireSignIn() || streaming)
        return;
    clearConversation();
    m_with.panel.announceConnecting();
    recordingElapsedSeconds = 0;
    recordingFailure = Phrase();
    streaming = true;
    recordingChanged();

    m_audio = makeAudio();
    // The handlers are set before the task starts, so that the capture cannot report a recording
    // while they are missing.
    handOverRecordings(*m_audio);
    m_sessionTask.start(run(m_audio, m_with.options.recordAudio));
}

void LiveSession::stop(bool saveRecording)
{
    m_recordingTimer.cancel();
    // Without its handler, the finished recording never reaches the uploads. This must precede
    // releaseAudio(), which empties m_audio and stops the capture.
    if (m_audio && !saveRecording)
        m_audio->onRecorded = nullptr;
    releaseAudio();

    streaming = false;
    listening = false;
    reconnecting = false;
    m_with.transcript.partial = QMap<qint64, QString>();
    audioLevels = QMap<int, double>();
    m_detector.cancel();
    m_with.hints.cancelGeneration();
    recordingChanged();
    m_with.panel.announceStopped();
}

void LiveSession::clearConversation()
{
    // Goes first, because a question still waiting in the detector would otherwise be asked about
    // a conversation that is gone.
    m_detector.reset();
    m_with.hints.clearHints();
    m_with.transcript.clearTranscript();
    audioLevels = QMap<int, double>();
    sessionError = Phrase();
    m_with.hints.hintError = Phrase();
    audioPermissionIssue = std::nullopt;
    m_with.panel.announceCleared();
}

void LiveSession::handOverRecordings(LiveAudio &audio)
{
    // The job is the one chosen now, whatever is chosen by the time that the interview ends.
    const std::optional<QString> jobID = unlessEmpty(m_with.options.job);
    audio.onRecordingStarted = [this, jobID](const RecordedLiveAudio &recording) {
        m_with.uploads.listRecordingUnderWay(recording, jobID);
    };
    audio.onRecorded = [this, jobID](const RecordedLiveAudio &recording) {
        m_with.uploads.handleRecordedAudio(recording, jobID);
    };
    audio.onRecordingFailure = [this](const Phrase &message) { handleRecordingFailure(message); };
}

// The coroutine holds its own share of the capture, so the object outlives the emptying of m_audio
// for as long as the coroutine exists.
Task<> LiveSession::run(std::shared_ptr<LiveAudio> audio, bool recordsAudio)
{
    try {
        co_await audio->run({
            .ticket = [this](bool online) { return m_with.shared.api.ticket(online); },
            .online = m_with.options.online,
            .recordAudio = recordsAudio,
            .ready = [this, recordsAudio] { handleReady(recordsAudio); },
            .reconnecting = [this] { handleReconnecting(); },
            .onLevel = [this](int channel, double level) { handleLevel(channel, level); },
            .receive = [this](const SpeechEvent &event) { m_with.transcript.hear(event); },
        });
    } catch (const AudioPermissionFailure &failure) {
        endWith(failure.phrase(), failure.issue);
    } catch (const std::exception &failure) {
        endWith(phraseOf(failure), std::nullopt);
    }
}

void LiveSession::handleReady(bool recordsAudio)
{
    reconnecting = false;
    listening = true;
    sessionError = Phrase();
    audioPermissionIssue = std::nullopt;
    recordingChanged();
    // Being ready can follow a reconnection, so a timer that is already counting is not restarted.
    // After a recording failure it stays stopped, since this class empties recordingFailure only
    // in start().
    if (recordsAudio && recordingFailure.value().isEmpty() && !m_recordingTimer.isRunning())
        m_recordingTimer.start(countSeconds(&recordingElapsedSeconds));
    m_with.panel.announceListening(m_with.options.online);
}

void LiveSession::handleReconnecting()
{
    listening = false;
    reconnecting = true;
    // Otherwise the last levels would stay on show until new ones arrive.
    audioLevels = QMap<int, double>();
    recordingChanged();
}

void LiveSession::handleLevel(int channel, double level)
{
    const double shown = audioLevels.value().value(channel);
    // A step across the silence level is stored however small it is: 0.05 to 0.03 changes by only
    // 0.02 but crosses 0.04. From 0.50 to 0.52 nothing is stored. The comparison is with the
    // stored level, so a slow drift still shows once it adds up to 0.03. A channel without a level
    // counts as 0.
    const bool crossesSilence = (shown > silenceLevel) != (level > silenceLevel);
    if (crossesSilence || std::abs(level - shown) >= smallestLevelChange)
        modify(audioLevels, [&](auto &levels) { levels.insert(channel, level); });
}

void LiveSession::handleRecordingFailure(const Phrase &message)
{
    m_recordingTimer.cancel();
    recordingFailure = message;
}

void LiveSession::endWith(const Phrase &message, std::optional<AudioPermissionIssue> issue)
{
    // Saving keeps the onRecorded handler in place, so what was captured before the failure can
    // still be handed over.
    stop(true);
    audioPermissionIssue = issue;
    sessionError = message;
    m_with.panel.showHome();
}

void LiveSession::releaseAudio()
{
    m_sessionTask.cancel();
    // m_audio is emptied before the capture is stopped, so a repeated release, such as the
    // destructor's after stop(), finds nothing left to stop.
    if (const auto audio = std::exchange(m_audio, nullptr))
        audio->stop();
    m_with.uploads.unlistRecordingUnderWay();
}
