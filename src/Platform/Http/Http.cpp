#include "Platform/Http/Http.h"

#include "Core/Clock.h"
#include "Core/Concurrency.h"
#include "Core/SharedTask.h"
#include "Core/Worker.h"
#include "Platform/Configuration.h"
#include "Platform/Http/HttpEngine.h"
#include "Platform/Plugin.h"

#include <algorithm>

namespace {

constexpr int maximumRedirects = 10;

enum Redirect { movedPermanently = 301, found = 302, seeOther = 303, temporary = 307, permanent = 308 };

/// The first requests go out while the first window is being drawn, which must not wait for the plug-in. They share one
/// worker: no thread can be created while a library loads, so starting a second would hold up the main thread after
/// all.
Task<HttpEngine *> httpEngine()
{
    static HttpEngine *engine = nullptr;
    static SharedTask<HttpEngine *> loading;
    if (!engine)
        engine = co_await loading.join(onWorker([] { return &loadPlugin<HttpEngine>(u"Http"_s); }));
    co_return engine;
}

/// When a reply must have arrived whole. Its time starts once the request has gone out whole.
class ReplyDeadline {
public:
    explicit ReplyDeadline(const HttpRequest &request) : m_allowed(request.deadline)
    {
        if (request.body.isEmpty() && request.bodyFile.isEmpty())
            requestHasLeft();
    }

    void requestHasLeft()
    {
        if (m_allowed && !m_due)
            m_due = monotonicNow() + *m_allowed;
    }

    /// How long to wait for news, at most `idle`.
    Duration wait(Duration idle) const
    {
        return m_due ? std::clamp(std::chrono::duration_cast<Duration>(*m_due - monotonicNow()), Duration{1}, idle)
                     : idle;
    }

    bool hasPassed() const { return m_due && monotonicNow() >= *m_due; }

private:
    std::optional<Duration> m_allowed;
    std::optional<Instant> m_due;
};

/// Hands a transfer to the engine and passes on its news until it ends, falls silent or runs out of time.
Task<> runTransfer(HttpEngine *engine, HttpRequest request, Completion<HttpHead> head, Stream<QByteArray>::Sender body)
{
    using enum TransportFailure::Kind;
    const Duration idleTimeout = request.idleTimeout;
    ReplyDeadline deadline(request);
    const auto onProgress = std::exchange(request.onProgress, nullptr);

    Stream<std::monostate> wakeUps(Buffering::newest());
    const auto transfer = engine->start(std::move(request), configuration().caFile,
        [sender = wakeUps.sender()] { postToMain([sender] { sender.send({}); }); });
    if (onProgress)
        onProgress(0);

    for (bool ended = false; !ended;) {
        const bool wasWoken = (co_await within(deadline.wait(idleTimeout), wakeUps.next())).has_value();
        const std::optional<TransferNews> news = transfer->takeNews();
        if (!news && !wasWoken)
            throw TransportFailure(deadline.hasPassed() ? tookTooLong : timedOut);
        if (!news)
            continue;

        if (news->sentFraction && onProgress)
            onProgress(*news->sentFraction);
        if (news->sentFraction == 1.0 || news->head)
            deadline.requestHasLeft();
        if (news->head)
            head.succeed(*news->head);
        if (!news->body.isEmpty())
            body.send(news->body);
        if (news->failure)
            throw TransportFailure(*news->failure);
        ended = news->ended;
        if (!ended && deadline.hasPassed())
            throw TransportFailure(tookTooLong);
    }
}

Task<HttpReply> sendOnce(HttpRequest request)
{
    HttpEngine *engine = co_await httpEngine();
    const Completion<HttpHead> head;
    auto body = Stream<QByteArray>::from([engine, request, head](Stream<QByteArray>::Sender sender) -> Task<> {
        try {
            co_await runTransfer(engine, request, head, sender);
        } catch (const TransportFailure &failure) {
            head.fail(failure);
            throw;
        }
    });
    HttpHead arrived = co_await head;
    co_return HttpReply{std::move(arrived), std::move(body)};
}

bool canFollow(const HttpHead &head)
{
    static const QList<int> redirects{movedPermanently, found, seeOther, temporary, permanent};
    return redirects.contains(head.status) && !head.redirectTarget.isEmpty();
}

HttpRequest redirected(HttpRequest request, const HttpHead &head)
{
    request.target = head.redirectTarget;
    if (head.status == seeOther || (head.status < seeOther && request.method == "POST")) {
        request.method = "GET";
        request.body.clear();
        request.bodyFile.clear();
    }
    return request;
}

} // namespace

Task<QByteArray> HttpReply::readAll()
{
    return readUpTo(std::numeric_limits<qsizetype>::max());
}

Task<QByteArray> HttpReply::readUpTo(qsizetype limit)
{
    QByteArray bytes;
    while (bytes.size() < limit) {
        const std::optional<QByteArray> piece = co_await body.next();
        if (!piece)
            break;
        bytes += piece->left(limit - bytes.size());
    }
    co_return bytes;
}

Task<HttpReply> sendHttp(HttpRequest request)
{
    for (int redirects = 0;; ++redirects) {
        HttpReply reply = co_await sendOnce(request);
        if (!canFollow(reply.head) || redirects == maximumRedirects)
            co_return reply;
        request = redirected(std::move(request), reply.head);
    }
}
