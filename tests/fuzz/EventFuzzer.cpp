#include "Core/Failure.h"
#include "Networking/SSEDecoder.h"

#include <cstdlib>

namespace {

/// The events of a body, and whether it was refused after them.
std::pair<QList<StreamEvent>, bool> decodeInPieces(QByteArrayView body, qsizetype pieceSize)
{
    SSEDecoder decoder;
    QList<StreamEvent> events;
    try {
        for (qsizetype start = 0; start < body.size(); start += pieceSize) {
            QByteArrayView piece = body.sliced(start, std::min(pieceSize, body.size() - start));
            while (const auto event = decoder.next(piece))
                events.append(*event);
        }
        if (const auto last = decoder.flush())
            events.append(*last);
    } catch (const Failure &) {
        return {events, true};
    }
    return {events, false};
}

} // namespace

/// However a body is split, it must decode the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView body(data, static_cast<qsizetype>(size));
    // Bare inputs seldom get as far as an event, so each is also tried as the data of one.
    const QByteArray wrapped = R"(data: {"type":"content","data":)" + body.toByteArray() + "}\n\n";
    for (const QByteArrayView wire : {body, QByteArrayView(wrapped)}) {
        if (decodeInPieces(wire, wire.size()) != decodeInPieces(wire, 1 + wire.size() % 7))
            std::abort();
    }
    return 0;
}
