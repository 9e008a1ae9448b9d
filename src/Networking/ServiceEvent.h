#pragma once

#include "Core/Json.h"

/// One message of the service's sockets, or one line of a streamed answer, holds a few words: at most some minutes of
/// speech. Anything larger is no message of the service's, and would hold up the window while it is decoded and shown.
constexpr qsizetype largestServiceEvent = 64 * 1024;

/// Decodes one message of a socket, keys as written, and refuses one larger than any can be as undecodable.
template <class Event> Event decodeServiceEvent(QByteArrayView message)
{
    if (message.size() > largestServiceEvent)
        throw json::DecodingError(
            QStringLiteral("A message of %1 bytes is larger than any can be.").arg(message.size()));
    return json::decode<Event>(message, json::Keys::verbatim);
}
