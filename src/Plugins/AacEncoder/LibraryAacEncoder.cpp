/*
 * Turns interleaved 16-bit samples into AAC packets with libavcodec. Samples gather as floats in
 * one reused frame, and m_filled keeps its fill level between calls of encode. A full frame goes
 * to the codec, and the packets that are ready come back at once. The codec may hold some back, so
 * a call can return none, and finish has to come last to send the partial frame and drain the
 * rest. Library errors passed to check become exceptions.
 */
#include "Platform/Plugin.h"
#include "Platform/Sound/AacEncoder.h"

#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
}

namespace {

struct Release {
    void operator()(AVCodecContext *context) const { avcodec_free_context(&context); }
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
template <class T> using Owned = std::unique_ptr<T, Release>;

void check(int status)
{
    if (status >= 0)
        return;
    char description[AV_ERROR_MAX_STRING_SIZE];
    throw std::runtime_error(av_make_error_string(description, sizeof description, status));
}

class LibraryAacEncoder final : public AacEncoder {
public:
    LibraryAacEncoder(AudioFormat format, int bitRate) : m_channels(format.channels)
    {
        av_log_set_level(AV_LOG_ERROR);
        const AVCodec *codec = avcodec_find_encoder_by_name("aac");
        check(codec ? 0 : AVERROR_ENCODER_NOT_FOUND);
        m_context.reset(avcodec_alloc_context3(codec));
        // The frame and the packet were allocated by their member initialisers, so this tests all
        // three allocations together.
        check(m_context && m_frame && m_packet ? 0 : AVERROR(ENOMEM));
        openCodec(format, bitRate);

        // av_frame_get_buffer sizes the buffers from the format, sample count and channel layout,
        // so these have to be set before it.
        m_frame->format = m_context->sample_fmt;
        m_frame->nb_samples = packetFrames;
        check(av_channel_layout_copy(&m_frame->ch_layout, &m_context->ch_layout));
        check(av_frame_get_buffer(m_frame.get(), 0));
    }

    QByteArray decoderConfiguration() const override
    {
        // Opening the codec fills the extradata, because openCodec asks for a global header.
        return {reinterpret_cast<const char *>(m_context->extradata), m_context->extradata_size};
    }

    QByteArrayList encode(std::span<const qint16> samples) override
    {
        constexpr float fullScale = 32768;
        QByteArrayList packets;
        for (; std::ssize(samples) >= m_channels; samples = samples.subspan(size_t(m_channels))) {
            // Interleaved becomes planar: in stereo, a second sample of -16384 goes to data[1] as
            // -0.5.
            for (int channel = 0; channel < m_channels; ++channel)
                reinterpret_cast<float *>(m_frame->data[channel])[m_filled] = samples[size_t(channel)] / fullScale;
            if (++m_filled == packetFrames)
                packets += sendFrame();
        }
        return packets;
    }

    QByteArrayList finish() override
    {
        const QByteArrayList packets = m_filled > 0 ? sendFrame() : QByteArrayList();
        // A null frame starts the draining, after which the codec takes no more frames.
        check(avcodec_send_frame(m_context.get(), nullptr));
        return packets + receivePackets();
    }

private:
    void openCodec(AudioFormat format, int bitRate)
    {
        m_context->sample_fmt = AV_SAMPLE_FMT_FLTP;
        m_context->sample_rate = format.sampleRate;
        m_context->bit_rate = bitRate;
        m_context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER | AV_CODEC_FLAG_BITEXACT;
        av_channel_layout_default(&m_context->ch_layout, format.channels);
        // The default coder costs several times as much, for no gain in speech.
        av_opt_set(m_context->priv_data, "aac_coder", "fast", 0);
        // The two sides are different people. Coding them jointly would leak each into the other.
        av_opt_set_int(m_context->priv_data, "aac_ms", 0, 0);
        av_opt_set_int(m_context->priv_data, "aac_is", 0, 0);
        check(avcodec_open2(m_context.get(), nullptr, nullptr));
    }

    QByteArrayList sendFrame()
    {
        // Empties the fill count for the next frame; the last frame may be shorter than
        // packetFrames. The timestamp counts samples per channel sent before this frame.
        m_frame->nb_samples = std::exchange(m_filled, 0);
        m_frame->pts = m_framesSent;
        m_framesSent += m_frame->nb_samples;
        check(avcodec_send_frame(m_context.get(), m_frame.get()));
        const QByteArrayList packets = receivePackets();
        // The codec may still hold a reference to the buffers. The frame then gets new ones, so
        // that encode does not write over samples in use.
        check(av_frame_make_writable(m_frame.get()));
        return packets;
    }

    QByteArrayList receivePackets()
    {
        QByteArrayList packets;
        int status = 0;
        while ((status = avcodec_receive_packet(m_context.get(), m_packet.get())) == 0)
            packets.emplace_back(reinterpret_cast<const char *>(m_packet->data), m_packet->size);
        // EAGAIN means that the codec wants more input, and EOF that it is drained; both end the
        // loop normally.
        if (status != AVERROR(EAGAIN) && status != AVERROR_EOF)
            check(status);
        return packets;
    }

    int m_channels;
    Owned<AVCodecContext> m_context;
    Owned<AVFrame> m_frame{av_frame_alloc()};
    Owned<AVPacket> m_packet{av_packet_alloc()};
    int m_filled = 0;
    qint64 m_framesSent = 0;
};

class Factory final : public AacEncoderFactory {
    std::unique_ptr<AacEncoder> create(AudioFormat format, int bitRate) override
    {
        return std::make_unique<LibraryAacEncoder>(format, bitRate);
    }
};

} // namespace

QUORVANTA_PLUGIN(AacEncoderFactory, Factory)
