#pragma once

#include "Services/Sound/AudioPermissionFailure.h"
#include "Services/Sound/LiveAudio.h"
#include "Session/Live/QuestionDetector.h"

class PromptPanel;
class RecordingUploads;

/// Runs the live interview: starts and stops the capture, and hands what it hears and records to those who keep it.
class LiveSession {
public:
    struct Collaborators {
        SharedState &shared;
        const LiveOptions &options;
        LiveTranscript &transcript;
        LiveHints &hints;
        PromptPanel &panel;
        RecordingUploads &uploads;
    };

    /// An audio level up to this counts as silence.
    static constexpr double silenceLevel = 0.04;

    explicit LiveSession(const Collaborators &collaborators);
    ~LiveSession();

    /// From start() to stop(), connecting and reconnecting included.
    QProperty<bool> streaming{false};
    QProperty<bool> listening{false};
    QProperty<bool> reconnecting{false};
    /// From 0 to 1, by channel. Changes too small to see are left out.
    QProperty<QMap<int, double>> audioLevels;
    /// Why the last session ended of itself; empty while none did. The next start, or clearing, empties it.
    QProperty<Phrase> sessionError;
    /// What the last start lacked; `sessionError` explains it.
    QProperty<std::optional<AudioPermissionIssue>> audioPermissionIssue;

    QProperty<qint64> recordingElapsedSeconds{0};
    /// Why this session is not being recorded although it should be; empty otherwise.
    QProperty<Phrase> recordingFailure;

    /// Installed by the shell. Runs after `streaming`, `listening` or `reconnecting` have changed.
    std::function<void()> recordingChanged = [] {};
    /// Makes the capture of a session. Tests script their own.
    std::function<std::shared_ptr<LiveAudio>()> makeAudio;

    void start();
    /// The transcript and the hints stay. Without `saveRecording`, the recording is deleted.
    void stop(bool saveRecording);
    void clearConversation();

private:
    void handOverRecordings(LiveAudio &audio);
    Task<> run(std::shared_ptr<LiveAudio> audio, bool recordsAudio);
    void handleReady(bool recordsAudio);
    void handleReconnecting();
    void handleLevel(int channel, double level);
    void handleRecordingFailure(const Phrase &message);
    void endWith(const Phrase &message, std::optional<AudioPermissionIssue> issue);
    void releaseAudio();

    const Collaborators m_with;
    QuestionDetector m_detector;
    std::shared_ptr<LiveAudio> m_audio;
    TaskSlot m_recordingTimer;
    TaskSlot m_sessionTask;
};
