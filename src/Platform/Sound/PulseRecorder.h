#pragma once

#include "Platform/Sound/SoundInput.h"

#include <optional>
#include <pulse/pulseaudio.h>
#include <string>

/// The libpulse side of `SoundInput`: a connection with a thread of its own, which keeps one record stream on the right
/// device. All handlers are called on that thread, and none once the destructor has returned.
class PulseRecorder {
public:
    struct Handlers {
        SoundInput::SampleHandler samples; ///< Without it the device is only looked for, not opened.
        std::function<void()> started;     ///< Again after each change of device.
        std::function<void(SoundInputError::Reason)> failed;
    };

    PulseRecorder(SoundSource source, Handlers handlers);
    ~PulseRecorder();
    Q_DISABLE_COPY_MOVE(PulseRecorder)

private:
    struct Device {
        std::string name;
        quint32 sampleRate;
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
    bool m_streaming = false;
    bool m_failed = false;

    // The search for the device, one at a time.
    bool m_searching = false;
    bool m_searchAgain = false;
    std::string m_defaultName;
    std::optional<Device> m_best;
};
