#pragma once

#include "Services/Sound/AudioFrame.h"

#include <array>
#include <span>
#include <vector>

/// Lays the chunks of two channels on one time line and cuts it into blocks for the file. Time in which a channel
/// delivered nothing becomes silence. `now` counts samples since the recording began.
class RecordingMixer {
public:
    /// The file stays this far behind the clock. Written right up to it, a chunk that comes a moment late would find
    /// its place taken by silence, and the recording would click.
    static constexpr qint64 holdBack = 3 * AudioFrame::samples;
    static constexpr qint64 maxQueueSamples = 3 * AudioFrame::sampleRate;
    static constexpr qint64 smallestBlock = AudioFrame::sampleRate / 10;
    static constexpr qint64 largestBlock = AudioFrame::sampleRate;

    /// Stereo has channel 0 on the left and any other on the right; mono mixes them.
    explicit RecordingMixer(bool stereo) : m_stereo(stereo) {}

    /// Takes samples that were captured up to `now`.
    void append(quint8 channel, std::span<const qint16> samples, qint64 now);

    /// The next block, interleaved; empty when too little is due.
    std::vector<qint16> takeDue(qint64 now);
    /// The next block of all that remains when the recording ends at `now`; empty when there is no more.
    std::vector<qint16> takeRest(qint64 now);

    bool hasReceivedAudio() const { return m_hasReceivedAudio; }

private:
    std::vector<qint16> take(qint64 frames);

    bool m_stereo;
    std::array<std::vector<qint16>, 2> m_queues;
    qint64 m_takenFrames = 0;
    bool m_hasReceivedAudio = false;
};
