/*
 * Feeds the subtitle decoder bare JSON and framed messages, and separates three outcomes:
 * subtitles, an empty list for well-formed messages of another kind, and an exception for broken
 * ones.
 */
#include "Domain/RealtimeSubtitle.h"

#include "Domain/AppError.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A frame is the tag "subv", a four-byte length and the payload. The length is passed separately
// so that a test can claim a wrong one.
QByteArray framed(const QByteArray &payload, qsizetype claimedLength)
{
    // quint32_be keeps its bytes in big-endian order in memory, so they can be copied out as they
    // are on any machine.
    const quint32_be length(static_cast<quint32>(claimedLength));
    return "subv" + QByteArray(reinterpret_cast<const char *>(&length), sizeof length) + payload;
}

TEST(RealtimeFrames, ReadsSubtitlesBareOrFramed)
{
    const QByteArray payload = R"({"type": "subtitle", "data": [
        {"text": "Hi", "userId": "user_7", "sequence": 3, "definite": true},
        {"text": "Hi", "userId": "user_7", "roundId": 2, "definite": true, "paragraph": false},
        {"text": ""}, {"text": 5},
        {"text": "你好", "userId": 7, "roundId": "r", "definite": 1}]})";
    // The first member joins user, round and sequence, with the text in place of a missing
    // sequence. The numeric user 7 counts as absent, which leaves that place empty and gives
    // "interviewer". A definite of 1 is not true, and an absent paragraph comes out equal to
    // definite. Empty or non-text entries are skipped.
    const QList<RealtimeSubtitle> expected{
        {"user_7||3", "candidate", "Hi", true, true},
        {"user_7|2|Hi", "candidate", "Hi", true, false},
        {"|r|你好", "interviewer", "你好", false, false},
    };
    EXPECT_EQ(RealtimeFrames::decode(payload), expected);
    // Bytes after the claimed length are ignored.
    EXPECT_EQ(RealtimeFrames::decode(framed(payload + "trailing", payload.size())), expected);
}

TEST(RealtimeFrames, OtherMessagesHoldNoSubtitles)
{
    // In the last message a single entry that is not an object empties the whole list, including
    // the good one before it.
    for (const char *message : {"{}", "[1, 2]", R"({"type": "state", "data": [{"text": "Hi"}]})",
             R"({"type": "subtitle", "data": [{"text": "Hi"}, 1]})"})
        EXPECT_TRUE(RealtimeFrames::decode(message).isEmpty()) << message;
}

TEST(RealtimeFrames, BrokenMessagesFail)
{
    constexpr qsizetype limit = 1 << 20;
    // JSON allows trailing spaces, so padding reaches the limit of 1,048,576 bytes with valid
    // content.
    const QByteArray longest = QByteArray("{}").leftJustified(limit, ' ');
    EXPECT_NO_THROW(RealtimeFrames::decode(framed(longest, limit)));

    // These fail as frames: 7 bytes cannot hold the 8-byte header, 3 bytes are claimed where 2
    // follow, and the last is one byte over the limit.
    for (const QByteArray &frame : {QByteArray("subv123"), framed("{}", 3), framed(longest + ' ', limit + 1)})
        EXPECT_THROW(RealtimeFrames::decode(frame), AppError);
    for (const QByteArray &message : {framed("", 0), QByteArray("hello"), QByteArray("42"), QByteArray(100'000, '[')})
        EXPECT_THROW(RealtimeFrames::decode(message), Failure);
}

} // namespace
