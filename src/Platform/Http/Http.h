#pragma once

#include "Core/Stream.h"
#include "Platform/Http/HttpRequest.h"

/// A reply whose head has arrived. Destroying it before the end of the body closes the connection.
struct HttpReply {
    HttpHead head;
    /// The body, in the pieces in which it arrives. A broken transfer ends it with a TransportFailure.
    Stream<QByteArray> body;

    Task<QByteArray> readAll();
    /// Stops reading once it has `limit` bytes.
    Task<QByteArray> readUpTo(qsizetype limit);
};

/// Sends a request over HTTPS, without cookies or a cache, and waits for the head of the reply. Throws
/// TransportFailure.
///
/// A redirect is followed only to the same scheme, host and port, so that the request's credentials go nowhere else.
/// Any other is returned as the reply.
Task<HttpReply> sendHttp(HttpRequest request);
