#include "PulseRecorder.h"

#include <numeric>

using Reason = SoundInputError::Reason;

namespace {

// A frame leaves with the fragment after its last sample, which the converter's filter reaches into, so a fragment's
// length is most of a frame's delay. Each one wakes the capture thread, which costs more than its samples: at 25 ms,
// eight to a frame, there are a fifth fewer wakings than at 20 and the delay stays under 30 ms.
constexpr pa_usec_t fragmentDuration = 25 * PA_USEC_PER_MSEC;

PulseRecorder &recorder(void *self)
{
    return *static_cast<PulseRecorder *>(self);
}

/// What the stream asks for: float samples at the device's own rate and channels.
pa_sample_spec captured(quint32 sampleRate, const pa_channel_map &channels)
{
    return {PA_SAMPLE_FLOAT32NE, sampleRate, channels.channels};
}

void release(pa_operation *operation)
{
    if (operation)
        pa_operation_unref(operation);
}

/// Not left to the server: PipeWire's mono is 3 dB louder than its stereo, so a loud meeting would clip.
void averageChannels(std::span<const float> interleaved, size_t channels, std::vector<float> &mono)
{
    mono.resize(interleaved.size() / channels);
    // Most devices are stereo: a loop that the compiler can widen, with the same sums as the general one.
    if (channels == 2) {
        for (size_t i = 0; i < mono.size(); ++i)
            mono[i] = (interleaved[2 * i] + interleaved[2 * i + 1]) / 2.0F;
        return;
    }
    for (size_t i = 0; i < mono.size(); ++i) {
        const auto frame = interleaved.subspan(i * channels, channels);
        mono[i] = std::reduce(frame.begin(), frame.end()) / float(channels);
    }
}

/// Holds the loop's lock, which the loop's thread holds while it calls back.
class Locked {
public:
    explicit Locked(pa_threaded_mainloop *loop) : m_loop(loop) { pa_threaded_mainloop_lock(m_loop); }
    ~Locked() { pa_threaded_mainloop_unlock(m_loop); }
    Q_DISABLE_COPY_MOVE(Locked)

private:
    pa_threaded_mainloop *m_loop;
};

} // namespace

std::shared_ptr<PulseConnection> PulseConnection::Registry::connection()
{
    const std::lock_guard lock(m_mutex);
    std::shared_ptr<PulseConnection> connection = m_current.lock();
    if (connection && connection->m_loop) {
        const Locked locked(connection->m_loop);
        if (connection->isBroken())
            connection.reset();
    }
    if (!connection || !connection->m_loop) {
        connection = std::make_shared<PulseConnection>();
        m_current = connection;
    }
    return connection;
}

PulseConnection::PulseConnection()
    : m_loop(pa_threaded_mainloop_new()),
      m_context(m_loop ? pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Quorvanta") : nullptr)
{
    if (!m_context) {
        m_isBroken = true;
        return;
    }
    pa_threaded_mainloop_set_name(m_loop, "capture");
    pa_context_set_state_callback(
        m_context, [](pa_context *, void *self) { static_cast<PulseConnection *>(self)->stateChanged(); }, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0
        || pa_threaded_mainloop_start(m_loop) < 0)
        m_isBroken = true;
}

PulseConnection::~PulseConnection()
{
    if (m_context) {
        pa_threaded_mainloop_stop(m_loop);
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    if (m_loop)
        pa_threaded_mainloop_free(m_loop);
}

bool PulseConnection::isBroken() const
{
    return m_isBroken || !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context));
}

void PulseConnection::join(PulseRecorder &recorder)
{
    m_recorders.push_back(&recorder);
    if (isBroken() || pa_context_get_state(m_context) == PA_CONTEXT_READY)
        recorder.connectionChanged();
}

void PulseConnection::leave(PulseRecorder &recorder)
{
    std::erase(m_recorders, &recorder);
}

void PulseConnection::stateChanged()
{
    const pa_context_state_t state = pa_context_get_state(m_context);
    if (!PA_CONTEXT_IS_GOOD(state))
        m_isBroken = true;
    else if (state != PA_CONTEXT_READY)
        return;

    if (state == PA_CONTEXT_READY && !std::exchange(m_isSubscribed, true)) {
        const auto changed = [](pa_context *, pa_subscription_event_type_t, uint32_t, void *self) {
            for (PulseRecorder *recorder : static_cast<PulseConnection *>(self)->m_recorders)
                recorder->findDevice();
        };
        pa_context_set_subscribe_callback(m_context, changed, this);
        release(pa_context_subscribe(m_context, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr));
    }
    for (PulseRecorder *recorder : m_recorders)
        recorder->connectionChanged();
}

PulseRecorder::PulseRecorder(std::shared_ptr<PulseConnection> connection, SoundSource source, Handlers handlers)
    : m_connection(std::move(connection)),
      m_context(m_connection->context()),
      m_source(source),
      m_handlers(std::move(handlers))
{
    if (!m_context) {
        m_failed = true;
        m_handlers.failed(Reason::noServer);
        return;
    }
    const Locked locked(m_connection->loop());
    m_connection->join(*this);
}

PulseRecorder::~PulseRecorder()
{
    if (!m_context)
        return;
    const Locked locked(m_connection->loop());
    closeStream();
    if (m_search && pa_operation_get_state(m_search) == PA_OPERATION_RUNNING)
        pa_operation_cancel(m_search);
    release(std::exchange(m_search, nullptr));
    m_connection->leave(*this);
}

void PulseRecorder::connectionChanged()
{
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
        fail(Reason::noServer);
    else
        findDevice();
}

void PulseRecorder::findDevice()
{
    m_searchAgain = m_searching;
    if (m_failed || std::exchange(m_searching, true))
        return;
    const auto received = [](pa_context *, const pa_server_info *server, void *self) {
        server ? recorder(self).listDevices(*server) : recorder(self).fail(Reason::noServer);
    };
    release(std::exchange(m_search, pa_context_get_server_info(m_context, received, this)));
}

void PulseRecorder::listDevices(const pa_server_info &server)
{
    const char *name = m_source == SoundSource::microphone ? server.default_source_name : server.default_sink_name;
    m_defaultName = name ? name : "";
    m_best.reset();
    const auto received = [](pa_context *, const pa_source_info *device, int, void *self) {
        device ? recorder(self).consider(*device) : recorder(self).useBestDevice();
    };
    release(std::exchange(m_search, pa_context_get_source_info_list(m_context, received, this)));
}

void PulseRecorder::consider(const pa_source_info &device)
{
    // A machine without a microphone has a monitor as its default source. Taking that would put the interviewer's
    // words in the candidate's mouth, so any real input is better.
    const bool isMonitor = device.monitor_of_sink != PA_INVALID_INDEX;
    const bool better = m_source == SoundSource::microphone
        ? !isMonitor && (!m_best || device.name == m_defaultName)
        : isMonitor && device.monitor_of_sink_name && device.monitor_of_sink_name == m_defaultName;
    if (better)
        m_best = Device{device.name, device.sample_spec.rate, device.channel_map};
}

void PulseRecorder::useBestDevice()
{
    m_searching = false;
    if (m_searchAgain || m_failed)
        findDevice();
    else if (!m_best)
        fail(Reason::noDevice);
    else if (const pa_sample_spec format = captured(m_best->sampleRate, m_best->channels);
        !pa_sample_spec_valid(&format) || !pa_channel_map_compatible(&m_best->channels, &format))
        fail(Reason::unusableFormat);
    else if (!m_handlers.samples)
        m_handlers.started();
    else if (m_best->name != m_deviceInUse)
        openStream(*m_best);
}

void PulseRecorder::openStream(const Device &device)
{
    closeStream();
    const pa_sample_spec format = captured(device.sampleRate, device.channels);
    const char *title = m_source == SoundSource::microphone ? "Quorvanta Microphone" : "Quorvanta Meeting Audio";
    m_stream = pa_stream_new(m_context, title, &format, &device.channels);
    m_format = format;
    if (!m_stream)
        return fail(Reason::unusableFormat); // the only reason it gives on a connected context
    m_deviceInUse = device.name;
    pa_stream_set_state_callback(m_stream, [](pa_stream *, void *self) { recorder(self).streamChanged(); }, this);
    pa_stream_set_read_callback(
        m_stream, [](pa_stream *, size_t readable, void *self) { recorder(self).readStream(readable); }, this);

    constexpr auto serversChoice = uint32_t(-1);
    const pa_buffer_attr buffering{serversChoice, serversChoice, serversChoice, serversChoice,
        uint32_t(pa_usec_to_bytes(fragmentDuration, &format))};
    // Left to itself the server would move the stream of an unplugged microphone to a monitor.
    const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
    if (pa_stream_connect_record(m_stream, device.name.c_str(), &buffering, flags) < 0)
        fail(Reason::deviceFailed);
}

void PulseRecorder::closeStream()
{
    if (!m_stream)
        return;
    pa_stream_set_state_callback(m_stream, nullptr, nullptr);
    pa_stream_set_read_callback(m_stream, nullptr, nullptr);
    pa_stream_disconnect(m_stream);
    pa_stream_unref(std::exchange(m_stream, nullptr));
    m_deviceInUse.clear();
    m_streaming = false;
}

void PulseRecorder::streamChanged()
{
    const pa_stream_state_t state = pa_stream_get_state(m_stream);
    if (state == PA_STREAM_READY) {
        m_streaming = true;
        m_handlers.started();
    } else if (!PA_STREAM_IS_GOOD(state) && m_streaming) {
        closeStream(); // The device is gone; another may have taken its place.
        findDevice();
    } else if (!PA_STREAM_IS_GOOD(state)) {
        fail(pa_context_errno(m_context) == PA_ERR_NOTSUPPORTED ? Reason::unusableFormat : Reason::deviceFailed);
    }
}

// Each call into the library checks the process's id with a system call, so the reading stops at what the server
// said was there rather than asking once more.
void PulseRecorder::readStream(size_t readable)
{
    const void *data = nullptr;
    size_t size = 0;
    while (readable > 0 && pa_stream_peek(m_stream, &data, &size) == 0 && size > 0) {
        if (data) {
            averageChannels({static_cast<const float *>(data), size / sizeof(float)}, m_format.channels, m_mono);
            m_handlers.samples(m_mono, int(m_format.rate));
        }
        pa_stream_drop(m_stream);
        readable -= std::min(readable, size);
    }
}

void PulseRecorder::fail(Reason unlessRefused)
{
    const int error = pa_context_errno(m_context);
    if (!std::exchange(m_failed, true))
        m_handlers.failed(error == PA_ERR_ACCESS || error == PA_ERR_AUTHKEY ? Reason::refused : unlessRefused);
}
