/*
 * Buffers frames in one queue per channel and merges them by order number when they are taken out.
 * Numbers from add() count up from 0 and those from putBack() count down from -1, so returned
 * frames sort before added ones.
 */
#include "Services/Sound/HeldFrames.h"

bool HeldFrames::add(QByteArray frame)
{
    if (frame.isEmpty())
        return true;
    std::deque<Held> &channel = m_channels[indexOf(quint8(frame[0]))];
    channel.push_back({m_nextOrder++, std::move(frame)});
    // The limit is 15 * 16000 / 3200 = 75 frames, so the 76th pushes out the first.
    if (channel.size() <= framesPerChannel)
        return true;
    channel.pop_front();
    return false;
}

void HeldFrames::putBack(std::deque<QByteArray> frames)
{
    // Walks from the newest back: A, B, C get -3, -2, -1 and come out as A, B, C. When room runs
    // out, the oldest are dropped.
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        if (frame->isEmpty())
            continue;
        std::deque<Held> &channel = m_channels[indexOf(quint8((*frame)[0]))];
        if (channel.size() < framesPerChannel)
            channel.push_front({--m_firstOrder, std::move(*frame)});
    }
}

std::optional<QByteArray> HeldFrames::takeOldest()
{
    auto &[first, second] = m_channels;
    if (first.empty() && second.empty())
        return std::nullopt;
    std::deque<Held> &oldest =
        second.empty() || (!first.empty() && first.front().order < second.front().order) ? first : second;
    QByteArray frame = std::move(oldest.front().frame);
    oldest.pop_front();
    return frame;
}

void HeldFrames::clear()
{
    for (std::deque<Held> &channel : m_channels)
        channel.clear();
}

size_t HeldFrames::count() const
{
    return m_channels[0].size() + m_channels[1].size();
}

size_t HeldFrames::count(quint8 channel) const
{
    return m_channels[indexOf(channel)].size();
}

qint64 HeldFrames::size() const
{
    qint64 bytes = 0;
    for (const std::deque<Held> &channel : m_channels) {
        for (const Held &held : channel)
            bytes += held.frame.size();
    }
    return bytes;
}
