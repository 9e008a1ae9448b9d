#pragma once

#include "Services/Sound/HeldFrames.h"
#include "Services/Sound/LiveAudio.h"

#include <memory>

class AudioCapture;
class LiveAudioRecorder;
class LiveConnection;

/// The live session on real devices: it connects, streams audio and reconnects after a drop. The capture and the
/// recording last the whole session; each connection is only the way that frames take to the service, and what is
/// captured while there is none is held for the next. Make it with `std::make_shared`.
class NativeAudio final : public LiveAudio, public std::enable_shared_from_this<NativeAudio> {
public:
    Task<> run(Options options) override;
    void stop() override;

    /// What waits for the next connection.
    const HeldFrames &heldFrames() const { return m_held; }

private:
    Task<> transcribe();
    Task<> connectOnce();
    Task<> connectCapture();
    Task<> startRecorder();
    void becomeReady();
    void forward(const QByteArray &frame);
    size_t sendHeld();
    void captureLost();
    void reportRecordingFailure(const Phrase &message);
    void teardownTransport();
    void finalizeRecorder();

    Options m_options;
    bool m_stopped = false;
    size_t m_attempts = 0; ///< Reconnections since the last "ready".
    bool m_wasReady = false;
    bool m_isReady = false; ///< The connection takes frames.
    bool m_captureLost = false;
    size_t m_capturedSinceSent = 0; ///< While catching up.
    std::optional<Phrase> m_earlyRecordingFailure;

    std::shared_ptr<LiveAudioRecorder> m_recorder;
    std::shared_ptr<LiveConnection> m_connection;
    std::shared_ptr<AudioCapture> m_capture;
    HeldFrames m_held;
};
