/*
 * Samples from a device are resampled into a buffer, and each full frame's worth is cut from its
 * front and passed to the sink, the recorder and the level meter in that order. The remainder
 * waits for the next call.
 */
#include "Services/Sound/PCMSource.h"

#include "Services/Sound/AudioFrame.h"
#include "Services/Sound/LiveAudioRecorder.h"

#include <QtEndian>

#include <cmath>

namespace {

/// The root mean square, scaled so that speech fills a meter.
double level(std::span<const qint16> chunk)
{
    constexpr double fullMeter = 32768.0 / 4;
    qint64 energy = 0;
    for (const qint64 sample : chunk)
        energy += sample * sample;
    // A quarter of full scale fills the meter: a root mean square of 4,096 gives 0.5, and 8,192 or
    // more gives 1.
    return std::min(1.0, std::sqrt(double(energy) / double(chunk.size())) / fullMeter);
}

QByteArray frame(quint8 channel, std::span<const qint16> chunk)
{
    // Every byte is first set to the channel; the samples then overwrite from byte 1 on, leaving
    // the channel in front.
    QByteArray bytes(AudioFrame::size, char(channel));
    qToLittleEndian<qint16>(chunk.data(), AudioFrame::samples, bytes.data() + 1);
    return bytes;
}

} // namespace

void PCMSource::consume(std::span<const float> samples, int sampleRate)
{
    if (samples.empty() || sampleRate <= 0)
        return;
    // The converter is kept while the rate stays the same and replaced when it changes.
    if (!m_converter || m_converter->inputRate() != sampleRate)
        m_converter.emplace(sampleRate, AudioFrame::sampleRate);
    m_converter->convert(samples, m_buffer);

    std::span<const qint16> waiting = m_buffer;
    for (; waiting.size() >= AudioFrame::samples; waiting = waiting.subspan(AudioFrame::samples))
        deliver(waiting.first(AudioFrame::samples));
    // `waiting` is a view into the buffer, so the delivered samples are erased only after the
    // loop.
    m_buffer.erase(m_buffer.begin(), m_buffer.end() - std::ssize(waiting));
}

void PCMSource::deliver(std::span<const qint16> chunk) const
{
    if (m_outputs.sink)
        m_outputs.sink(frame(m_channel, chunk));
    if (m_outputs.recorder)
        m_outputs.recorder->append(m_channel, chunk);
    if (m_outputs.onLevel)
        m_outputs.onLevel(m_channel, level(chunk));
}
