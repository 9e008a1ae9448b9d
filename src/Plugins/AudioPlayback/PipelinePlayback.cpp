/*
 * Plays a local file's sound through a GStreamer playbin. Opening brings the pipeline to paused
 * and waits for it, or throws. No callback reports the end or an error: both wait on the bus until
 * progress or seek reads them into m_progress, so the caller has to keep asking for progress.
 * Replays and rate changes take effect through seek, which hands m_rate to the pipeline.
 */
#include "Platform/Plugin.h"
#include "Platform/Sound/AudioPlayback.h"

#include <QUrl>

#include <gst/gst.h>
#include <memory>
#include <stdexcept>

namespace {

constexpr GstClockTime openingTimeLimit = 20 * GST_SECOND;

struct Release {
    void operator()(void *object) const { gst_object_unref(object); }
};
template <class T> using Owned = std::unique_ptr<T, Release>;

Owned<GstElement> makeElement(const char *name)
{
    GstElement *element = gst_element_factory_make(name, nullptr);
    if (!element)
        throw std::runtime_error(std::string("GStreamer: ") + name);
    // A new element carries a floating reference; sinking it makes it a full one, which Release
    // can give back.
    return Owned<GstElement>(static_cast<GstElement *>(gst_object_ref_sink(element)));
}

double seconds(gint64 nanoseconds)
{
    return double(nanoseconds) / GST_SECOND;
}

class PipelinePlayback final : public AudioPlayback {
public:
    PipelinePlayback() : m_pipeline(makeElement("playbin")), m_bus(gst_element_get_bus(m_pipeline.get())) {}
    // An element has to reach the null state before its last reference goes. The members are
    // released after this body has run.
    ~PipelinePlayback() override { gst_element_set_state(m_pipeline.get(), GST_STATE_NULL); }

    void open(const QString &path)
    {
        // The sink is named because the automatic one plays into nothing, without a word, when there is no server.
        const Owned<GstElement> sink = makeElement("pulsesink");
        const Owned<GstElement> pitchKeeper = makeElement("scaletempo");
        g_object_set(sink.get(), "client-name", "Quorvanta", nullptr);
        g_object_set(m_pipeline.get(), "uri", QUrl::fromLocalFile(path).toEncoded().constData(), "audio-sink",
            sink.get(), "audio-filter", pitchKeeper.get(), nullptr);
        gst_util_set_object_arg(G_OBJECT(m_pipeline.get()), "flags", "audio");

        gst_element_set_state(m_pipeline.get(), GST_STATE_PAUSED);
        // The change to paused may finish on other threads, so this waits for it, up to the time
        // limit. The text of a failure comes from the bus, through progress.
        if (gst_element_get_state(m_pipeline.get(), nullptr, nullptr, openingTimeLimit) != GST_STATE_CHANGE_SUCCESS)
            throw std::runtime_error(progress().failure.toStdString());
    }

    void play() override
    {
        if (progress().ended)
            seek(0);
        gst_element_set_state(m_pipeline.get(), GST_STATE_PLAYING);
    }

    void pause() override { gst_element_set_state(m_pipeline.get(), GST_STATE_PAUSED); }

    void seek(double position) override
    {
        // Takes an end message from before the seek off the bus first; read later, it would set
        // ended again after the next line cleared it.
        readMessages();
        m_progress.ended = false;
        m_progress.position = std::max(position, 0.0);
        const auto flags = GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
        // A position of 1.5 goes out as 1500000000 nanoseconds. No stop position is given, so
        // playback runs on to the end.
        gst_element_seek(m_pipeline.get(), m_rate, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET,
            gint64(m_progress.position * GST_SECOND), GST_SEEK_TYPE_NONE, -1);
    }

    void setRate(double rate) override
    {
        // A rate of zero or less returns before the exchange, so m_rate keeps its last usable
        // value.
        if (rate <= 0 || std::exchange(m_rate, rate) == rate)
            return;
        // A rate travels with a seek. After the end, the seek of the replay carries it.
        if (const Progress now = progress(); !now.ended)
            seek(now.position);
    }

    Progress progress() override
    {
        readMessages();
        gint64 time = 0;
        if (gst_element_query_duration(m_pipeline.get(), GST_FORMAT_TIME, &time) && time > 0)
            m_progress.duration = seconds(time);
        // While a seek is under way neither branch applies, and the position stays at the target
        // that seek stored.
        if (m_progress.ended)
            m_progress.position = m_progress.duration;
        else if (isSettled() && gst_element_query_position(m_pipeline.get(), GST_FORMAT_TIME, &time))
            m_progress.position = seconds(time);
        return m_progress;
    }

private:
    /// False while a seek is under way, when the pipeline's position is not to be trusted.
    bool isSettled() const
    {
        // A time limit of 0 returns the present state without waiting, so asking for progress does
        // not block on a seek.
        return gst_element_get_state(m_pipeline.get(), nullptr, nullptr, 0) == GST_STATE_CHANGE_SUCCESS;
    }

    void readMessages()
    {
        const auto wanted = GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR);
        while (GstMessage *message = gst_bus_pop_filtered(m_bus.get(), wanted)) {
            if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
                // The first error is the one kept; later ones are still taken off the bus and
                // released.
                m_progress.ended = true;
            } else if (m_progress.failure.isEmpty()) {
                GError *error = nullptr;
                gst_message_parse_error(message, &error, nullptr);
                m_progress.failure = QString::fromUtf8(error->message);
                g_error_free(error);
            }
            gst_message_unref(message);
        }
    }

    Owned<GstElement> m_pipeline;
    Owned<GstBus> m_bus;
    Progress m_progress;
    double m_rate = 1;
};

class Factory final : public AudioPlaybackFactory {
    std::unique_ptr<AudioPlayback> open(const QString &path) override
    {
        if (!gst_init_check(nullptr, nullptr, nullptr))
            throw std::runtime_error("GStreamer");
        // If open throws, the destructor still stops the pipeline, since construction was
        // complete.
        auto playback = std::make_unique<PipelinePlayback>();
        playback->open(path);
        return playback;
    }
};

} // namespace

QUORVANTA_PLUGIN(AudioPlaybackFactory, Factory)
