#pragma once

#include "Services/Sound/LiveAudio.h"

#include <memory>

class AudioCapture;
class LiveAudioRecorder;
class LiveConnection;

/// The live session on real devices: it connects, streams audio, reconnects after a drop, and keeps one recording
/// across all its connections. Make it with `std::make_shared`.
class NativeAudio final : public LiveAudio, public std::enable_shared_from_this<NativeAudio> {
public:
    Task<> run(Options options) override;
    void stop() override;

private:
    Task<> transcribe();
    Task<> connectOnce();
    Task<> connectCapture();
    Task<> startRecorder();
    void becomeReady();
    void reportRecordingFailure(const QString &message);
    void teardownTransport();
    void finalizeRecorder();

    Options m_options;
    bool m_stopped = false;
    size_t m_attempts = 0; ///< Reconnections since the last "ready".
    bool m_wasReady = false;
    std::optional<QString> m_earlyRecordingFailure;

    std::shared_ptr<LiveAudioRecorder> m_recorder;
    std::shared_ptr<LiveConnection> m_connection;
    std::shared_ptr<AudioCapture> m_capture;
};
