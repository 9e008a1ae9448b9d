/*
 * Fills a HeldFrames with numbered frames and takes them out again, to check which frames survive
 * when a channel is full and in which order they leave. Every frame carries its channel and
 * number, so takeAll() can turn the contents into pairs that are easy to compare.
 */
#include "Services/Sound/HeldFrames.h"

#include "support/Testing.h"

namespace {

constexpr int framesPerSecond = AudioFrame::sampleRate / AudioFrame::samples;

/// A frame that carries its channel and its number.
QByteArray frame(quint8 channel, int number)
{
    QByteArray bytes(AudioFrame::size, char(channel));
    // The number is written as text padded to four bytes, so 7 becomes "7" and three spaces. The
    // frame keeps its size for numbers up to 9999.
    bytes.replace(1, sizeof(number), QByteArray::number(number).leftJustified(sizeof(number), ' '));
    return bytes;
}

using Taken = std::vector<std::pair<int, int>>;

// Empties the frames it is given, as taking is the way to read them.
Taken takeAll(HeldFrames &held)
{
    Taken taken;
    while (const auto frame = held.takeOldest())
        taken.emplace_back(int((*frame)[0]), frame->sliced(1, sizeof(int)).trimmed().toInt());
    return taken;
}

} // namespace

TEST(HeldFrames, AFortySecondOutageKeepsTheNewestFifteenSecondsOfEachChannelInTheOrderOfCapture)
{
    constexpr qint64 fifteenSecondsOfBoth = 2 * 15 * framesPerSecond * AudioFrame::size;
    HeldFrames held;
    qint64 most = 0;
    for (int number = 0; number < 40 * framesPerSecond; ++number) {
        for (const quint8 channel : {0, 1}) {
            // add() returns true while there is room, here for numbers 0 to 74, and false once an
            // older frame has to go.
            EXPECT_EQ(held.add(frame(channel, number)), number < 15 * framesPerSecond);
            most = std::max(most, held.size());
        }
    }
    EXPECT_EQ(most, fifteenSecondsOfBoth);
    EXPECT_EQ(held.count(0), 75);
    EXPECT_EQ(held.count(1), 75);

    Taken expected;
    // At five frames a second this is 125 to 199, the last 75 of 200.
    for (int number = 25 * framesPerSecond; number < 40 * framesPerSecond; ++number)
        expected.insert(expected.end(), {{0, number}, {1, number}});
    EXPECT_EQ(takeAll(held), expected);
    EXPECT_TRUE(held.isEmpty());
    EXPECT_EQ(held.size(), 0);
}

TEST(HeldFrames, AChannelThatFillsUpPushesOutOnlyItsOwnFrames)
{
    HeldFrames held;
    held.add(frame(1, 0));
    for (int number = 1; number <= 100; ++number)
        held.add(frame(0, number));
    held.add(frame(1, 101));

    const Taken taken = takeAll(held);
    // Of channel 0's hundred frames, 26 to 100 remain. With the two of channel 1 that makes 77.
    ASSERT_EQ(taken.size(), 77);
    EXPECT_EQ(taken.front(), std::pair(1, 0));
    EXPECT_EQ(taken[1], std::pair(0, 26));
    EXPECT_EQ(taken[75], std::pair(0, 100));
    EXPECT_EQ(taken.back(), std::pair(1, 101));

    held.add(frame(0, 102));
    held.clear();
    EXPECT_EQ(held.takeOldest(), std::nullopt);
}

TEST(HeldFrames, WhatAConnectionDidNotSendGoesFirstAndInItsOrderAsFarAsThereIsRoom)
{
    HeldFrames held;
    held.add(frame(0, 3));
    held.add(frame(1, 3));
    held.putBack({frame(0, 1), frame(1, 1), frame(0, 2), frame(1, 2)});
    EXPECT_EQ(takeAll(held), (Taken{{0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}}));

    // A channel that is full keeps what it holds, which is newer than anything taken back.
    for (int number = 100; number < 100 + framesPerSecond * HeldFrames::seconds; ++number)
        held.add(frame(0, number));
    // Channel 0 already holds its 75, so 98 and 99 are turned away, while channel 1 has room and
    // its two go to the front.
    held.putBack({frame(0, 98), frame(1, 98), frame(0, 99), frame(1, 99)});
    const Taken taken = takeAll(held);
    ASSERT_EQ(taken.size(), 2 + 75);
    EXPECT_EQ(taken[0], std::pair(1, 98));
    EXPECT_EQ(taken[1], std::pair(1, 99));
    EXPECT_EQ(taken[2], std::pair(0, 100));
}
