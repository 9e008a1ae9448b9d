#pragma once

#include "Platform/Sound/SoundCapture.h"

#include <optional>
#include <pulse/pulseaudio.h>
#include <string>
#include <vector>

/// Captures through libpulse, which PipeWire serves too.
class PulseRecorder final : public SoundCapture {
public:
    PulseRecorder(SoundSource source, Handlers handlers);
    ~PulseRecorder() override;
    Q_DISABLE_COPY_MOVE(PulseRecorder)

private:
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
    void readStream();
    void fail(SoundInputError::Reason unlessRefused);

    SoundSource m_source;
    Handlers m_handlers;
    pa_threaded_mainloop *m_loop;
    pa_context *m_context;
    pa_stream *m_stream = nullptr;
    std::string m_deviceInUse;
    std::vector<float> m_mono;
    bool m_streaming = false;
    bool m_failed = false;

    // The search for the device, one at a time.
    bool m_searching = false;
    bool m_searchAgain = false;
    std::string m_defaultName;
    std::optional<Device> m_best;
};
