#pragma once

#include "Platform/Sound/SoundCapture.h"

#include <mutex>
#include <optional>
#include <pulse/pulseaudio.h>
#include <string>
#include <vector>

class PulseRecorder;

/// One connection to the sound server and its thread, shared by the recorders open at the same time. The microphone
/// and the system audio usually have their data at the same moments, so one waking of the thread serves both, where
/// a connection each would wake two threads for the same amount of work.
class PulseConnection {
public:
    /// The connection that is open and usable, or a new one.
    class Registry {
    public:
        std::shared_ptr<PulseConnection> connection();

    private:
        std::mutex m_mutex;
        std::weak_ptr<PulseConnection> m_current;
    };

    PulseConnection();
    /// Not on the connection's own thread, which it stops.
    ~PulseConnection();
    Q_DISABLE_COPY_MOVE(PulseConnection)

    pa_threaded_mainloop *loop() const { return m_loop; }
    pa_context *context() const { return m_context; }

    /// Each of these is called with the loop's lock held.
    void join(PulseRecorder &recorder);
    void leave(PulseRecorder &recorder);
    /// Neither connecting nor connected: what joins it now fails at once.
    bool isBroken() const;

private:
    void stateChanged();

    pa_threaded_mainloop *m_loop;
    pa_context *m_context;
    bool m_isBroken = false;
    bool m_isSubscribed = false;
    std::vector<PulseRecorder *> m_recorders;
};

/// Captures through libpulse, which PipeWire serves too.
class PulseRecorder final : public SoundCapture {
public:
    PulseRecorder(std::shared_ptr<PulseConnection> connection, SoundSource source, Handlers handlers);
    ~PulseRecorder() override;
    Q_DISABLE_COPY_MOVE(PulseRecorder)

private:
    friend PulseConnection;

    struct Device {
        std::string name;
        quint32 sampleRate;
        pa_channel_map channels;
    };

    void connectionChanged();
    void findDevice();
    void listDevices(const pa_server_info &server);
    void consider(const pa_source_info &device);
    void useBestDevice();
    void openStream(const Device &device);
    void closeStream();
    void streamChanged();
    void readStream(size_t readable);
    void fail(SoundInputError::Reason unlessRefused);

    std::shared_ptr<PulseConnection> m_connection;
    pa_context *m_context;
    SoundSource m_source;
    Handlers m_handlers;
    pa_stream *m_stream = nullptr;
    pa_sample_spec m_format{};
    std::string m_deviceInUse;
    std::vector<float> m_mono;
    bool m_streaming = false;
    bool m_failed = false;

    // The search for the device, one at a time.
    pa_operation *m_search = nullptr; ///< Cancelled when this goes, as the connection may outlive it.
    bool m_searching = false;
    bool m_searchAgain = false;
    std::string m_defaultName;
    std::optional<Device> m_best;
};
