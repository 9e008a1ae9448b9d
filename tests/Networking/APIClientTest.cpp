#include "Core/Phrase.h"
#include "Networking/ClientFixture.h"
#include "Networking/ServiceRequest.h"
#include "Platform/Http/TransportFailure.h"
#include "support/Trickle.h"

using standin::event;

struct ClientRequests : ClientFixture {};
struct ClientStreams : ClientFixture {};

TEST_F(ClientRequests, CodesRecordsInSnakeCaseAndLeavesMapsAlone)
{
    // The reply holds a and b while the request sends c and d, so the sent value cannot pass for a
    // decoded reply.
    service.replaceAlways("/api/echo", Reply::json(R"({"token":"a","refresh_token":"b"})"));
    EXPECT_EQ(await(client->request<TokenPair>("/api/echo", "PUT", TokenPair{"c", "d"})), (TokenPair{"a", "b"}));
    const auto sent = service.lastRequest("PUT /api/echo");
    EXPECT_EQ(sent.body, R"({"token":"c","refresh_token":"d"})");
    EXPECT_EQ(sent.header("Authorization"), "Bearer " + service.account.token);
    EXPECT_EQ(sent.header("Content-Type"), "application/json");

    // Keys of a JSONValue are data: asIs goes out unchanged, and the reply's refresh_token is
    // found under its wire name.
    const auto reply =
        await(client->request("/api/echo", "POST", JSONValue::Object{{"asIs", 1}}, {.authenticated = false}));
    EXPECT_EQ(reply["refresh_token"].string(), "b");
    EXPECT_EQ(service.lastRequest().body, R"({"asIs":1})");
    EXPECT_EQ(service.lastRequest().header("Authorization"), std::nullopt);
}

TEST_F(ClientRequests, SendsNothingToABadPathOrForTheWrongUser)
{
    // A path must begin with /api/ and hold no dot segment, plain or percent-encoded, and no
    // literal double dot, even inside a name or the query. A leading double slash would make
    // "host" the authority of the URL.
    for (const char *path : {"api/jobs", "/apiary", "//host/api/", "/api/a..b", "/api/x?q=..", "/api/jobs/%2E%2E/x",
             "/api/jobs/.%2e", "/api/jobs/%2E?x=1", "/api/./jobs"}) {
        EXPECT_EQ(appErrorOf(client->request(path)), AppError::invalidURL()) << path;
        EXPECT_EQ(appErrorOf(collect(client->stream(path, JSONValue()))), AppError::invalidURL()) << path;
    }

    const AppError expired = AppError::sessionExpired();
    EXPECT_EQ(appErrorOf(client->request("/api/jobs", "GET", {.ownerID = "someone-else"})), expired);
    EXPECT_EQ(appErrorOf(client->bytes("/api/jobs", "someone-else")), expired);
    // Naming an owner on an unsigned request is refused even though the ID matches the session's
    // user.
    EXPECT_EQ(
        appErrorOf(client->request("/api/jobs", "GET", {.authenticated = false, .ownerID = session.user.id})), expired);
    await(vault->clear());
    EXPECT_EQ(appErrorOf(client->request("/api/jobs")), expired);
    EXPECT_EQ(appErrorOf(collect(client->stream("/api/chat/stream", JSONValue()))), expired);
    // The count covers the whole test, so each refusal above came before anything reached the
    // service.
    EXPECT_EQ(service.requestCount(), 0u);
}

TEST(ServiceRequest, KeepsEscapesAndGivesGenerationMoreTime)
{
    const QUrl base("https://service.example");
    // Escapes that are already there stay as written, without becoming %252E. A raw # turns into
    // %23, as it would otherwise start a fragment and cut the query off the target.
    EXPECT_EQ(serviceRequest(base, "/api/a%2E%2Eb/é #\n?q=/%2E%2E/", "GET").target,
        "/api/a%2E%2Eb/%C3%A9%20%23%0A?q=/%2E%2E/");

    EXPECT_EQ(serviceRequest(base, "/api/jobs", "GET").idleTimeout, 30s);
    EXPECT_EQ(serviceRequest(base, "/api/jobs/1", "DELETE").idleTimeout, 30s);
    EXPECT_EQ(serviceRequest(base, "/api/auth/refresh", "POST").idleTimeout, 30s);
    // Neither method nor path decides alone: GET on this path and POST on the refresh path both
    // keep 30 seconds.
    EXPECT_EQ(serviceRequest(base, "/api/jobs", "POST").idleTimeout, 300s);
}

TEST_F(ClientRequests, ARefusalCarriesItsStatusAndDetail)
{
    // The text of a refusal becomes the message, even when it is empty. A detail that is a list,
    // or a body that is HTML, gives the general text with the status. The 302 surfaces as an
    // error, so the redirect is not followed.
    const std::pair<Reply, QString> cases[]{
        {Reply::refusal(422, "标题太长"), "标题太长"},
        {Reply::refusal(400, ""), ""},
        {Reply::json(R"({"detail":[{"msg":"x"}]})", 500), "Request failed (HTTP 500)."},
        {Reply::bytes("<html>", "text/html", 502), "Request failed (HTTP 502)."},
        {Reply::redirect("https://elsewhere.example/api/jobs", 302), "Request failed (HTTP 302)."},
    };
    for (const auto &[reply, message] : cases) {
        service.replaceNext("/api/jobs", reply);
        EXPECT_EQ(appErrorOf(client->request("/api/jobs")), AppError::server(reply.status, message));
    }
}

TEST_F(ClientRequests, AReplyOfTheWrongShapeIsAnErrorThatAUserCanRead)
{
    // An empty body is fine with status 204 and gives null, whereas the empty body below, sent as
    // a JSON reply, is an error.
    service.replaceNext("/api/x", {.status = 204});
    EXPECT_TRUE(await(client->request("/api/x")).isNull());

    // The bodies are empty, not JSON, cut short, wrongly typed, and nested a million levels deep.
    // The last must end in the same message without exhausting the stack.
    for (const std::string &body : {std::string(), std::string("<html>"), std::string(R"({"token":"a","refresh_tok)"),
             std::string(R"({"token":"a","refresh_token":7})"), std::string(1'000'000, '[')}) {
        service.replaceNext("/api/x", Reply::json(body));
        EXPECT_EQ(failureOf(client->request<TokenPair>("/api/x")),
            "The server’s response could not be read. Please try again later.");
    }
}

TEST_F(ClientRequests, AReplyThatTricklesEndsAtItsDeadlineWhileAStreamOrADownloadGoesOn)
{
    TestClock clock;
    // Drops the result so that tasks of different types fit one table. The task is taken by value,
    // which keeps it in the coroutine's frame while it is awaited.
    const auto ignoring = [](auto task) -> Task<> { co_await std::move(task); };
    const struct {
        const char *road;
        std::string route;
        std::function<Task<>()> send;
        ReplyLimits limits;
        QString language = u"en"_s;
        QString failure = {};
    } roads[]{
        {"a read", "GET /api/jobs", [&] { return ignoring(client->request("/api/jobs")); }, {30s, 2min}, u"zh"_s,
            u"服务器的回复耗时过长，请重试。"_s},
        {"a change", "POST /api/jobs", [&] { return ignoring(client->request("/api/jobs", "POST")); }, {300s, 10min},
            u"en"_s, u"The server’s reply took too long to arrive. Please try again."_s},
        {"a stream", "POST /api/chat/stream", [&] { return collect(client->stream("/api/chat/stream", JSONValue())); },
            {300s}},
        {"a download", "GET /api/documents/1/download",
            [&] { return ignoring(client->bytes("/api/documents/1/download")); }, {30s}},
    };
    for (const auto &[road, route, send, limits, language, failure] : roads) {
        SCOPED_TRACE(road);
        // Set for each road before sending, so that the Chinese of the first row does not carry
        // over to the next.
        interfaceLanguage() = language;
        // The lone bracket starts a body that never completes, so the request cannot finish by
        // itself.
        const auto held = service.streamNext(route, Reply::json("["));
        Running running(send());
        ASSERT_EVENTUALLY(held.reached());
        // Eleven minutes outlasts the longest deadline in the table, ten minutes, so a stream or
        // download wrongly bound by it would have ended by then.
        const Duration lasting = limits.deadline.value_or(11min);
        EXPECT_TRUE(trickle(clock, held, lasting, limits, [&] { return running.isFinished(); }));
        if (limits.deadline) {
            EXPECT_THAT([&] { running.result(); },
                testing::Throws<TransportFailure>(testing::Property(&Failure::message, failure)));
            ASSERT_EVENTUALLY(held.abandoned());
        } else {
            EXPECT_FALSE(running.isFinished());
            running.cancel();
        }
    }
}

TEST_F(ClientRequests, ARequestKeepsItsClientAlive)
{
    // The only outside owner of this client is a temporary that dies with the statement, so the
    // request itself has to hold a share.
    auto request = std::make_shared<APIClient>(service.baseURL(), vault)->request<User>("/api/auth/me");
    // The rejected token forces a refresh and a second attempt, which need the client well after
    // its first reply.
    service.expireAccessTokens();
    EXPECT_EQ(await(std::move(request)).id, session.user.id);
}

TEST_F(ClientStreams, EventsArriveAsTheyAreSentAndDroppingTheStreamClosesIt)
{
    const auto held = service.streamNext("POST /api/events");
    std::optional stream = client->stream("/api/events", JSONValue());

    // The second event stops inside a character: 你 is the bytes E4 BD A0, and only the first two
    // are sent here.
    held.send("data: {\"type\":\"content\",\"data\":\"a\"}\n\ndata: {\"type\":\"content\",\"data\":\"\xe4\xbd");
    EXPECT_EQ(await(stream->next()), (StreamEvent{"content", "a"}));
    // The blank line ends in a bare carriage return. The event must come out at once, without
    // waiting to see whether a line feed follows.
    held.send("\xa0\"}\r\n\r");
    EXPECT_EQ(await(stream->next()), (StreamEvent{"content", "你"}));
    EXPECT_EQ(service.lastRequest().header("Accept"), "text/event-stream");
    EXPECT_EQ(service.lastRequest().header("Accept-Encoding"), "identity");

    stream.reset();
    ASSERT_EVENTUALLY(held.abandoned());
}

TEST_F(ClientStreams, OnlyDoneEndsAStreamWell)
{
    const std::string content = event("content", R"("a")");
    const std::string longRefusal = R"({"detail":")" + std::string(200'000, 'x') + R"("})";
    const struct {
        Reply reply;
        // Counts the done event too: content and done make 2, and the data after done is not
        // delivered. An error event is not counted, as it becomes the failure.
        qsizetype delivered;
        // An error event carries status 200 because the HTTP reply itself had succeeded. Content
        // without done is an interrupted stream, even if its last event is whole.
        std::optional<AppError> failure;
    } cases[]{
        {Reply::events(content + event("done") + "data: never read\n\n"), 2, {}},
        {Reply::events(content + "data: [DONE]"), 2, {}},
        {Reply::events(content + R"(data: {"type":"content"})"), 2, AppError::interruptedStream()},
        {Reply::events(""), 0, AppError::interruptedStream()},
        {Reply::events(content + event("error", R"("Out of credit")")), 1, AppError::server(200, "Out of credit")},
        {Reply::events(event("error", "{}")), 0, AppError::server(200, "Stream failed")},
        {Reply::refusal(429, "Slow down"), 0, AppError::server(429, "Slow down")},
        {Reply::json(longRefusal, 500), 0, AppError::server(500, "Request failed (HTTP 500).")},
    };
    for (const auto &[reply, delivered, failure] : cases) {
        SCOPED_TRACE(reply.body.substr(0, 100));
        service.replaceNext("/api/events", reply);
        QList<StreamEvent> events;
        EXPECT_EQ(appErrorOf(collect(client->stream("/api/events", JSONValue()), &events)), failure);
        EXPECT_EQ(events.size(), delivered);
    }
}

TEST_F(ClientStreams, ABrokenConnectionKeepsWhatHadArrived)
{
    const std::string content = event("content", R"("a")");
    service.replaceNext("/api/events", Reply::events(content + event("done")));
    // Cuts the connection three bytes into the done event. The failure is then a TransportFailure,
    // unlike a reply that ends properly but without done.
    service.dropNextAfter("/api/events", content.size() + 3);
    QList<StreamEvent> events;
    EXPECT_THROW(await(collect(client->stream("/api/events", JSONValue()), &events)), TransportFailure);
    EXPECT_EQ(events, (QList<StreamEvent>{{"content", "a"}}));
}
