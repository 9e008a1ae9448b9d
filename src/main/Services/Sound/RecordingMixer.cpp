/*
 * The front of both queues stands for the same moment, `m_takenFrames`, on a shared time line.
 * Appending adds silence where a channel had nothing queued; taking cuts the same length from
 * both, fills gaps with silence and moves that moment on, which keeps the channels aligned.
 */
#include "Services/Sound/RecordingMixer.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double gainOfTwoVoices = 0.85;

qint16 sampleOrSilence(const std::vector<qint16> &queue, qint64 index)
{
    return index < std::ssize(queue) ? queue[size_t(index)] : qint16(0);
}

qint16 clipped(double sample)
{
    using Range = std::numeric_limits<qint16>;
    return qint16(std::clamp<double>(sample, Range::min(), Range::max()));
}

void dropOldest(std::vector<qint16> &queue, qint64 count)
{
    // A negative count drops nothing, so a caller can pass the excess over a limit unchecked.
    queue.erase(queue.begin(), queue.begin() + std::clamp<qint64>(count, 0, std::ssize(queue)));
}

} // namespace

void RecordingMixer::append(quint8 channel, std::span<const qint16> samples, qint64 now)
{
    if (samples.empty())
        return;
    m_hasReceivedAudio = true;

    // A channel that starts, or comes back after a pause, is placed by the clock; from there its chunks join up.
    std::vector<qint16> &queue = m_queues[channel == 0 ? 0 : 1];
    // With 16,000 frames taken, a chunk of 1,600 ending at 20,000 gets 2,400 samples of silence
    // before it. One that comes too late for its place gets none.
    if (queue.empty())
        queue.resize(size_t(std::clamp<qint64>(now - std::ssize(samples) - m_takenFrames, 0, maxQueueSamples)));

    queue.insert(queue.end(), samples.begin(), samples.end());
    dropOldest(queue, std::ssize(queue) - maxQueueSamples);
}

std::vector<qint16> RecordingMixer::takeDue(qint64 now)
{
    const qint64 due = now - holdBack - m_takenFrames;
    // Less than a tenth of a second is left to grow: 1,500 due samples yield an empty block.
    return take(due < smallestBlock ? 0 : due);
}

std::vector<qint16> RecordingMixer::takeRest(qint64 now)
{
    // A queue can reach beyond the clock, so the longest of the three decides and no queued tail
    // is lost.
    return take(std::max<qint64>({now - m_takenFrames, std::ssize(m_queues[0]), std::ssize(m_queues[1])}));
}

std::vector<qint16> RecordingMixer::take(qint64 frames)
{
    frames = std::min(frames, largestBlock);
    auto &[first, second] = m_queues;
    // Mono is lowered only while both queues hold samples. Two of 20,000 then make 34,000, which
    // is clipped to 32,767.
    const double gain = first.empty() || second.empty() ? 1 : gainOfTwoVoices;

    std::vector<qint16> block;
    block.reserve(size_t(m_stereo ? 2 * frames : frames));
    for (qint64 index = 0; index < frames; ++index) {
        const qint16 left = sampleOrSilence(first, index);
        const qint16 right = sampleOrSilence(second, index);
        block.push_back(m_stereo ? left : clipped((left + right) * gain));
        if (m_stereo)
            block.push_back(right);
    }

    dropOldest(first, frames);
    dropOldest(second, frames);
    m_takenFrames += frames;
    return block;
}
