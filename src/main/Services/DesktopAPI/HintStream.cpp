// DesktopAPI::stream. A suggested answer comes as lines of JSON, not as server-sent events.

#include "Core/Phrase.h"
#include "Core/TextRules.h"
#include "Domain/ServiceFailure.h"
#include "Networking/APIClient.h"
#include "Networking/CredentialVault.h"
#include "Networking/LineSplitter.h"
#include "Networking/ServiceEvent.h"
#include "Networking/ServiceRequest.h"
#include "Platform/Http/Http.h"
#include "Services/DesktopAPI/Choices.h"
#include "Services/DesktopAPI/DesktopAPI.h"
#include "Services/DesktopAPI/Hint.h"

#include <exception>

namespace {

using Receiver = std::function<void(const HintChunk &)>;

constexpr auto hintTimeout = 90s;
constexpr qsizetype maximumRefusalBytes = 4096;

/// A blank message would leave the failure unseen.
ServiceFailure failureSaying(const QString &message)
{
    if (isBlank(message))
        return ServiceFailure(text("服务暂不可用，请稍后重试。", "Service unavailable. Please retry."));
    return ServiceFailure(message);
}

QString refusalMessage(const QByteArray &body)
{
    const JSONValue refusal = json::tryDecode<JSONValue>(body).value_or(nullptr);
    for (const char *key : {"detail", "message", "error"}) {
        if (const std::optional<QString> message = refusal[key].string())
            return *message;
    }
    return {};
}

Task<HttpReply> openHint(std::shared_ptr<APIClient> client, QByteArray body)
{
    const std::optional<AuthSession> session = co_await client->vault()->read();
    if (!session)
        throw AppError::sessionExpired();
    HttpRequest request = serviceRequest(client->baseURL(), DesktopAPI::livePrefix + u"hint"_s, "POST", body);
    request.headers["Accept-Encoding"] = "identity"; // compression on the way would hold lines back
    request.idleTimeout = hintTimeout;
    request.deadline.reset(); // an answer goes on for as long as its lines keep coming
    setBearerToken(request, session->token);
    co_return co_await sendHttp(request);
}

/// Passes a piece of the answer on, and says whether it completed the answer. A coroutine, so that nothing more is
/// passed on once the receiver has cancelled the hint.
Task<bool> deliver(HintChunk chunk, const Receiver *receive)
{
    if (chunk.error)
        throw failureSaying(*chunk.error);
    (*receive)(chunk);
    co_return chunk.done.value_or(false);
}

/// A piece that holds nothing but text, which may join the text of those around it.
bool isOnlyText(const HintChunk &chunk)
{
    return chunk.delta && !chunk.sources && !chunk.code && !chunk.error && !chunk.done;
}

/// Passes on the lines that have come, in order, and says whether they completed the answer. The text of lines that
/// follow one another goes on as one piece: a burst of lines, as a busy window meets it, grows the answer once
/// rather than once a line, each time copying all of it.
Task<bool> deliverLines(QList<QByteArray> lines, const Receiver *receive)
{
    std::optional<HintChunk> text;
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        std::optional<HintChunk> chunk;
        std::exception_ptr unreadable;
        try {
            chunk = decodeReply<HintChunk>(line);
        } catch (...) {
            unreadable = std::current_exception();
        }
        if (chunk && isOnlyText(*chunk)) {
            if (text)
                text->delta->append(*chunk->delta);
            else
                text = std::move(chunk);
            continue;
        }
        // What came before a line that is not only text is passed on first, also when that line fails.
        if (text && co_await deliver(*std::exchange(text, std::nullopt), receive))
            co_return true;
        if (unreadable)
            std::rethrow_exception(unreadable);
        if (co_await deliver(std::move(*chunk), receive))
            co_return true;
    }
    if (!text)
        co_return false;
    co_return co_await deliver(std::move(*text), receive);
}

Task<> readAnswer(Stream<QByteArray> body, Receiver receive)
{
    // A line is a piece of the answer: one longer than any event would only hold up the window that shows it.
    LineSplitter lines(largestServiceEvent);
    while (const std::optional<QByteArray> piece = co_await body.next()) {
        QByteArrayView unread = *piece;
        QList<QByteArray> complete;
        while (std::optional<QByteArray> line = lines.next(unread))
            complete.append(std::move(*line));
        if (co_await deliverLines(std::move(complete), &receive))
            co_return;
    }
    if (!co_await deliverLines({lines.takeRest()}, &receive))
        throw ServiceFailure(text("回答中断，请重试。", "Answer stream interrupted. Please retry."));
}

} // namespace

Task<> DesktopAPI::stream(HintRequest request, std::function<void(const HintChunk &)> receive)
{
    const QByteArray body = json::encode(request);
    std::optional<HttpReply> reply = co_await openHint(client, body);
    if (reply->head.status == HttpStatus::unauthorized) {
        reply.reset();
        co_await options(); // an ordinary request has the client refresh its tokens
        reply = co_await openHint(client, body);
    }

    if (reply->head.status == HttpStatus::ok)
        co_return co_await readAnswer(std::move(reply->body), receive);
    if (reply->head.status != HttpStatus::unauthorized)
        throw failureSaying(refusalMessage(co_await reply->readUpTo(maximumRefusalBytes)));
    if (expired)
        expired();
    throw ServiceFailure(text("登录已过期，请重新登录。", "Your session expired. Please sign in again."));
}
