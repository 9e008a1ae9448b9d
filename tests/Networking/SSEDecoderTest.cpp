/*
 * Checks that the decoder gives the same events however the bytes are split, and that it refuses
 * data that is no event or never ends. A helper feeds the wire in pieces, drains each one and
 * flushes at the end.
 */
#include "Networking/SSEDecoder.h"

#include "Networking/ServiceReply.h"
#include "support/Testing.h"

namespace {

QList<StreamEvent> decodeInPieces(const QByteArray &wire, qsizetype pieceSize)
{
    SSEDecoder decoder;
    QList<StreamEvent> events;
    for (qsizetype start = 0; start < wire.size(); start += pieceSize) {
        auto piece = QByteArrayView(wire).sliced(start, std::min(pieceSize, wire.size() - start));
        // One piece may complete several events, so it is asked until it gives none.
        while (const auto event = decoder.next(piece))
            events.append(*event);
    }
    // An event with no blank line after it, such as the final [DONE] below, comes out only here.
    if (const auto last = decoder.flush())
        events.append(*last);
    return events;
}

} // namespace

TEST(SSEDecoder, GivesTheSameEventsHoweverTheBytesAreSplit)
{
    // Mixes the line endings, joins two data lines into one event, and holds an invalid byte that
    // becomes U+FFFD.
    const QByteArray wire = ": keep-alive\r\n\r\n"
                            "event: other\r\nid: 1\r\ndata: {\"type\":\r\ndata:\"content\",\"data\":\"你好\"}\r\n\r\n"
                            "data:  {\"type\":\"tool\",\"data\":{\"tool_name\":1}}\r\r"
                            "data: {\"type\":\"content\",\"data\":\"a\xffz\"}\n\r"
                            "DATA: ignored\ndata: {\"type\":\"ping\",\"data\":null}\n\n"
                            "data: [DONE]";
    const QList<StreamEvent> expected{{"content", "你好"}, {"tool", JSONValue::Object{{"tool_name", 1}}},
        {"content", "a\ufffdz"}, {"ping"}, {"done"}};
    for (qsizetype pieceSize = 1; pieceSize <= wire.size(); ++pieceSize)
        EXPECT_EQ(decodeInPieces(wire, pieceSize), expected) << pieceSize;
}

TEST(SSEDecoder, RefusesDataThatIsNoEvent)
{
    const QByteArray nested = "data: {\"type\":\"x\",\"data\":" + QByteArray(100'000, '[') + "\n\n";
    for (const QByteArray &wire :
        QByteArrayList{"data:\n\n", "data: {}\n\n", "data: {\"type\":1}\n\n", "data: {\"ty", nested})
        EXPECT_THROW(decodeInPieces(wire, 4096), UndecodableReply) << wire.left(20).constData();
}

TEST(SSEDecoder, RefusesAnEventWithoutEnd)
{
    const QByteArray mebibyte(1 << 20, 'x');
    // The first piece repeats into one endless line, the second into 33 complete data lines with
    // no blank line to end the event.
    for (const QByteArray &piece : {mebibyte, QByteArray("data: " + mebibyte + '\n')})
        EXPECT_THROW(decodeInPieces(piece.repeated(33), 1 << 16), AppError);
}
