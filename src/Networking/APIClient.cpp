/*
 * Sends requests to the service and returns reply bodies or event streams. Authenticated requests
 * and streams share a path: sessionOf reads the session from the vault, sendAs adds its token and,
 * after a 401, refreshes and resends once, and only then is the reply checked for success. A
 * stream's body next goes through the SSE decoder until "done" arrives. The token keeper works on
 * the same vault and is told when a token was not refused.
 */
#include "Networking/APIClient.h"

#include "Core/Concurrency.h"
#include "Core/Worker.h"
#include "Networking/CredentialVault.h"
#include "Networking/SSEDecoder.h"
#include "Networking/ServiceRequest.h"
#include "Platform/Http/Http.h"

namespace {

/// Passes an event on, and says whether it was the last.
bool deliver(const StreamEvent &event, const Stream<StreamEvent>::Sender &events)
{
    // The failure carries status 200 because the reply had already succeeded when this event
    // arrived within its body.
    if (event.type == u"error")
        throw AppError::server(
            HttpStatus::ok, event.data.value_or(nullptr).string().value_or(APIClient::unexplainedStreamFailure));
    // The final event is sent on too, before the stream ends.
    events.send(event);
    return event.type == u"done";
}

Task<> relayEvents(Stream<QByteArray> body, Stream<StreamEvent>::Sender events)
{
    SSEDecoder decoder;
    while (const std::optional<QByteArray> piece = co_await body.next()) {
        // A piece of the body may hold several events or part of one, so the decoder is drained
        // before the next piece is awaited.
        QByteArrayView unread = *piece;
        while (const std::optional<StreamEvent> event = decoder.next(unread)) {
            if (deliver(*event, events))
                co_return;
        }
    }
    // The body may end right after its last event. If that is "done" the stream ends normally; any
    // other event is still delivered, and then the stream fails as interrupted.
    const std::optional<StreamEvent> last = decoder.flush();
    if (!last || !deliver(*last, events))
        throw AppError::interruptedStream();
}

} // namespace

// The parameters are moved from, so m_tokens is built from the members, which must stay declared
// before it.
APIClient::APIClient(QUrl baseURL, std::shared_ptr<CredentialVault> vault)
    : m_baseURL(std::move(baseURL)), m_vault(std::move(vault)), m_tokens(m_baseURL, m_vault)
{}

Task<> APIClient::signOut()
{
    // Signing out closes the screen that asked for it, which must not keep the revocation from starting.
    return shielded(keepingAlive(shared_from_this(), m_tokens.signOut()));
}

void APIClient::retryRevocations()
{
    m_tokens.retryRevocations();
}

Task<QByteArray> APIClient::sendJSON(QString path, QByteArray method, QByteArray body, RequestOptions options)
{
    const QByteArray reply = co_await send(path, method, body, "application/json", options);
    co_return reply.isEmpty() ? "null" : reply;
}

Task<QByteArray> APIClient::send(
    QString path, QByteArray method, QByteArray body, QByteArray contentType, RequestOptions options)
{
    HttpRequest request = serviceRequest(m_baseURL, path, method, body);
    request.headers["Content-Type"] = contentType;
    if (options.authenticated) {
        const AuthSession session = co_await sessionOf(options.ownerID);
        co_return co_await successfulBody(sendAs(session, request));
    }
    // Without a session there is no user to compare with, so an owner given here is refused before
    // anything is sent.
    if (options.ownerID)
        throw AppError::sessionExpired();
    co_return co_await successfulBody(sendHttp(request));
}

Stream<StreamEvent> APIClient::openStream(QString path, std::function<QByteArray()> encode, bool aside)
{
    return Stream<StreamEvent>::from([self = shared_from_this(), path, encode, aside](auto events) -> Task<> {
        const QByteArray body = aside ? co_await onWorker([encode] { return encode(); }) : encode();
        HttpRequest request = serviceRequest(self->m_baseURL, path, "POST", body);
        request.deadline.reset(); // a stream lasts for as long as its events keep coming
        // Compression and caches on the way would hold events back.
        request.headers.insert(
            {{"Accept", "text/event-stream"}, {"Accept-Encoding", "identity"}, {"Cache-Control", "no-cache"}});
        // The session is read after the body is encoded, so a sign-out during a long encoding is
        // noticed.
        const AuthSession session = co_await self->sessionOf(std::nullopt);
        HttpReply reply = co_await self->sendAs(session, request);
        // A refused request fails here, before its error body could be read as events.
        co_await requireSuccess(&reply);
        co_await relayEvents(std::move(reply.body), events);
    });
}

Task<AuthSession> APIClient::sessionOf(std::optional<QString> ownerID)
{
    const std::optional<AuthSession> session = co_await m_vault->read();
    // Being signed out and being signed in as someone else give the same error.
    if (!session || (ownerID && *ownerID != session->user.id))
        throw AppError::sessionExpired();
    co_return *session;
}

Task<HttpReply> APIClient::sendAs(AuthSession session, HttpRequest request)
{
    setBearerToken(request, session.token);
    HttpReply first = co_await sendHttp(request);
    // Any status but 401, even a server error, counts as the token having been accepted.
    if (first.head.status != HttpStatus::unauthorized) {
        m_tokens.accepted(session.token);
        co_return first;
    }
    const std::optional<QString> token = co_await m_tokens.refresh(session.token, session.user.id);
    if (!token)
        co_return first; // the rejection stands

    setBearerToken(request, *token);
    // If endRejectedSession gives false, the second 401 goes back to the caller as an ordinary
    // reply.
    HttpReply reply = co_await sendHttp(request);
    // Refreshing again would only bring another token of the kind that the service has just refused.
    if (reply.head.status != HttpStatus::unauthorized)
        m_tokens.accepted(*token);
    else if (co_await m_tokens.endRejectedSession(*token))
        throw AppError::sessionExpired();
    co_return reply;
}
