#include "Platform/Http/Http.h"

#include "Platform/Configuration.h"
#include "Platform/Http/TransportFailure.h"
#include "support/RefusedCertificates.h"
#include "support/ScratchFolder.h"
#include "support/StandinFixture.h"
#include "support/TestClock.h"
#include "support/Testing.h"
#include "support/Trickle.h"

using standin::Reply;
using Kind = TransportFailure::Kind;

namespace {

// Takes the request by value, so that it lives in the coroutine's frame. Callers pass temporaries
// such as post(), which are gone while the exchange still waits.
Task<QByteArray> fetch(HttpRequest request)
{
    HttpReply reply = co_await sendHttp(request);
    co_return co_await reply.readAll();
}

struct Http : testing::Test {
    HttpRequest post(const QByteArray &target = "/start") const
    {
        return {.method = "POST",
            .origin = service.baseURL(),
            .target = target,
            .headers = {{"Authorization", "Bearer secret"}},
            .body = "payload"};
    }

    /// Runs exchanges side by side, which leave as many connections open, each waiting for the next request.
    void leaveConnectionsOpen(int count)
    {
        // No reply is let go until every request has arrived. Were one answered sooner, its
        // connection could serve the next request, and fewer than count would be left open.
        std::vector<standin::HeldReply> held;
        std::deque<Running<QByteArray>> exchanges;
        for (int exchange = 0; exchange < count; ++exchange) {
            held.push_back(service.holdNext("/earlier"));
            exchanges.emplace_back(fetch(post("/earlier")));
        }
        ASSERT_EVENTUALLY(std::ranges::all_of(held, &standin::HeldReply::reached));
        for (const standin::HeldReply &reply : held)
            reply.release();
        // Each exchange is finished here, body included, so that its connection is idle when the
        // caller goes on.
        for (Running<QByteArray> &exchange : exchanges)
            exchange.result();
    }

    StandinFixture service;
};

} // namespace

// The targets hold escapes that a URL class might tidy: %2D and %2E decoded, %e4 put in capitals,
// or "/./" and "/%2E%2E/" resolved. The cookie set by the first answer must be missing from the
// second request.
TEST_F(Http, SendsTheTargetByteForByteAndKeepsNoCookies)
{
    service.replaceAlways("", {.headers = {{"Set-Cookie", "id=1"}}, .body = "answer"});
    for (const QByteArray target : {"/a%2Db/a%2E%2Eb/%e4%BD%a0?q=%2E%2E%2B+", "/a/%2E%2E/b/./c"}) {
        EXPECT_EQ(await(fetch(post(target))), "answer");
        EXPECT_EQ(service.lastRequest().target, target.toStdString());
    }
    EXPECT_EQ(service.lastRequest().header("Cookie"), std::nullopt);
}

// A 307 repeats the method and the body, so /second gets a POST with the payload. A 303 turns it
// into a GET without a body. One location is relative and one absolute, and Authorization goes
// along as both stay within the origin.
TEST_F(Http, FollowsRedirectsWithinTheOrigin)
{
    service.replaceNext("/start", Reply::redirect("/second?a=%2D", 307));
    service.replaceNext("/second", Reply::redirect(service.url() + "/third", 303));
    service.replaceNext("/third", {.body = "arrived"});
    EXPECT_EQ(await(fetch(post())), "arrived");

    const auto second = service.lastRequest("POST /second"), third = service.lastRequest("GET /third");
    EXPECT_EQ(second.target, "/second?a=%2D");
    EXPECT_EQ(second.body, "payload");
    EXPECT_EQ(third.body, "");
    EXPECT_EQ(third.header("Authorization"), "Bearer secret");
}

// An origin is scheme, host and port together, so another port, another scheme or another name for
// the same machine is elsewhere. In the "@localhost" case the service's address is mere user
// information before the real host. The 307 is then handed back as the reply.
TEST_F(Http, FollowsNoRedirectElsewhereOrInCircles)
{
    standin::Server elsewhere;
    const std::string port = std::to_string(service.port());
    for (const std::string &location : {elsewhere.url() + "/x", "https://localhost:" + port + "/x",
             "http://127.0.0.1:" + port + "/x", service.url() + "@localhost/x", std::string("//localhost/x")}) {
        service.replaceNext("/start", Reply::redirect(location));
        EXPECT_EQ(await(sendHttp(post())).head.status, 307) << location;
    }
    EXPECT_EQ(service.requestCount("/x") + elsewhere.requestCount(), 0u);

    // The path redirects to itself for good, so the exchange ends only because the client stops
    // following and returns the last 307.
    service.replaceAlways("/start", Reply::redirect("/start"));
    EXPECT_EQ(await(sendHttp(post())).head.status, 307);
}

// A server may have acted on a request before its connection died, so sending it again could do
// the work twice. A kept connection is where clients are tempted to retry, even for a GET, hence
// the idle connections opened before each round.
TEST_F(Http, NeverSendsARequestAgainWhenAKeptConnectionDiesUnderIt)
{
    const ScratchFolder folder;
    const QString upload = folder.write("recording.m4a", QByteArray(300 * 1024, 'r'));
    const std::vector<std::pair<const char *, std::function<void(HttpRequest &)>>> requests{
        {"POST", [](HttpRequest &) {}},
        {"GET", [](HttpRequest &request) { request = {.origin = request.origin, .target = request.target}; }},
        {"upload", [&](HttpRequest &request) { request.bodyFile = upload; }},
    };
    for (const auto &[what, change] : requests) {
        leaveConnectionsOpen(4);
        HttpRequest request = post("/dies");
        change(request);
        service.dropNext("/dies", 10);
        EXPECT_EQ(failureKind(Running(sendHttp(request))), Kind::connectionLost) << what;
        EXPECT_EQ(service.requestCount("/dies"), 1u) << what;
        // Clears the steering and the record, so that the next round again expects a count of
        // exactly one.
        service.stopSteering();
        service.forgetRequests();
    }

    // The connections that are still open serve the next requests.
    const std::size_t connections = service.connectionCount();
    service.replaceAlways("/later", {.body = "served"});
    // Two requests in turn with no new connection show that idle ones are still put to use after
    // the failures.
    EXPECT_EQ(await(fetch(post("/later"))), "served");
    EXPECT_EQ(await(fetch(post("/later"))), "served");
    EXPECT_EQ(service.connectionCount(), connections);
}

// Three pieces, each 29 s after the last, make 87 s in all without a failure, because every piece
// starts the wait anew. Then 30 s of silence end the exchange.
TEST_F(Http, TimesOutOnlyWhenNothingMoves)
{
    TestClock clock;
    const auto held = service.streamNext("/start");
    HttpReply reply = await(sendHttp(post()));
    for (int piece = 0; piece < 3; ++piece) {
        clock.advance(29s);
        held.send("x");
        EXPECT_EQ(await(reply.body.next()), "x");
    }
    clock.advance(30s);
    EXPECT_EQ(failureKind(Running(reply.readAll())), Kind::timedOut);
    ASSERT_EVENTUALLY(held.abandoned());
}

// Bytes that keep coming hold off the limit on silence but not the deadline of the whole exchange,
// so the failure is tookTooLong and not timedOut. Waiting for sent == 1 makes sure that the body
// has gone out before the clock moves.
TEST_F(Http, AReplyThatTricklesAfterABodyEndsAtTheDeadline)
{
    TestClock clock;
    const auto held = service.streamNext("/start");
    HttpRequest request = post();
    request.deadline = 2min;
    double sent = 0;
    request.onProgress = [&](double fraction) { sent = fraction; };
    Running exchange(fetch(request));
    ASSERT_EVENTUALLY(sent == 1 && held.reached());

    EXPECT_TRUE(trickle(clock, held, 2min, {30s, 2min}, [&] { return exchange.isFinished(); }));
    EXPECT_EQ(failureKind(std::move(exchange)), Kind::tookTooLong);
    ASSERT_EVENTUALLY(held.abandoned());
}

TEST_F(Http, AWaitingRequestHoldsUpNoOtherAndCancellingItClosesTheConnection)
{
    const auto held = service.holdNext("/start");
    Running waiting(fetch(post()));
    ASSERT_EVENTUALLY(held.reached());

    service.replaceNext("/other", {.body = "served"});
    EXPECT_EQ(await(fetch(post("/other"))), "served");

    // Cancelling must reach the network too: the server sees its held reply abandoned.
    waiting.cancel();
    EXPECT_THROW(waiting.result(), Cancelled);
    ASSERT_EVENTUALLY(held.abandoned());
}

TEST_F(Http, TellsItsFailuresApart)
{
    const auto failureWith = [&](const std::function<void(HttpRequest &)> &change) {
        HttpRequest request = post();
        change(request);
        return failureKind(Running(fetch(request)));
    };
    service.replaceAlways("/start", {.body = std::string(1000, 'x')});

    // These four fail before anything is sent, which the count of zero after them proves. It has
    // to be checked before the cases below, which do reach the service.
    EXPECT_EQ(failureWith([](auto &request) { request.origin.setPort(1); }), Kind::unreachable);
    EXPECT_EQ(failureWith([](auto &request) { request.origin.setScheme("http"); }), Kind::insecureConnection);
    // The line break in the value would otherwise start a header of its own, "C: d".
    EXPECT_EQ(failureWith([](auto &request) { request.headers["A"] = "b\r\nC: d"; }), Kind::malformedRequest);
    EXPECT_EQ(failureWith([](auto &request) { request.bodyFile = "/no/such/file"; }), Kind::unreadableFile);
    EXPECT_EQ(service.requestCount(), 0u);

    // Linux lets /dev/full be opened but fails each write to it as if the disk were full.
    EXPECT_EQ(failureWith([](auto &request) { request.replyFile = "/dev/full"; }), Kind::unwritableFile);
    // The body has 1000 bytes, one more than allowed.
    EXPECT_EQ(failureWith([](auto &request) { request.maximumReplyBytes = 999; }), Kind::replyTooLarge);
    service.dropNextAfter("/start", 500);
    EXPECT_EQ(failureKind(Running(fetch(post()))), Kind::connectionLost);

    Configuration untrusting = configuration();
    untrusting.caFile.clear();
    setConfiguration(untrusting);
    EXPECT_EQ(failureKind(Running(fetch(post()))), Kind::untrustedCertificate);
}

// Each certificate needs a server of its own, as it is presented during the handshake. The count
// of zero shows that the refusal comes before the request.
TEST(HttpCertificates, SayWhyTheyAreRefusedAndNothingIsSent)
{
    for (const auto &[presented, refusal] : refusedCertificates()) {
        const StandinFixture service({.certificate = presented});
        EXPECT_EQ(
            failureKind(Running(fetch({.method = "GET", .origin = service.baseURL(), .target = "/api/x"}))), refusal);
        EXPECT_EQ(service.requestCount(), 0u);
    }
}
