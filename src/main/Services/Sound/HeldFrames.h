#pragma once

#include "Services/Sound/AudioFrame.h"

#include <QByteArray>

#include <array>
#include <deque>
#include <optional>

/// The frames captured while no connection can take them, kept for the next one: in the order of capture, and of each
/// channel only the newest `seconds`.
class HeldFrames {
public:
    static constexpr int seconds = 15;
    static constexpr size_t framesPerChannel = seconds * AudioFrame::sampleRate / AudioFrame::samples;

    /// Takes a whole frame, channel byte first. False if that pushed out its channel's oldest.
    bool add(QByteArray frame);
    /// Takes back frames that a connection did not get to send, oldest first: they are older than any held, and go
    /// first of all, as far as there is room for them.
    void putBack(std::deque<QByteArray> frames);
    /// The oldest of either channel.
    std::optional<QByteArray> takeOldest();
    void clear();

    bool isEmpty() const { return count() == 0; }
    size_t count() const;
    size_t count(quint8 channel) const;
    /// The bytes of audio held.
    qint64 size() const;

private:
    struct Held {
        qint64 order;
        QByteArray frame;
    };

    static size_t indexOf(quint8 channel) { return channel == 0 ? 0 : 1; }

    std::array<std::deque<Held>, 2> m_channels;
    qint64 m_nextOrder = 0;
    /// Frames taken back come before everything held, so they count down from here.
    qint64 m_firstOrder = 0;
};
