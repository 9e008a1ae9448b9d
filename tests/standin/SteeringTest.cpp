/*
 * Checks the controls by which a test steers single replies: replace, split, hold, stream and
 * drop. Each is set for a route before the request goes out and applies to that route's next
 * reply. The raw bytes received, chunk sizes included, then show where the service waited or cut
 * the connection.
 */
#include "Wire.h"

using standin::Reply;
using testing::EndsWith;

TEST(StandinSteering, RecordsTheRawRequestAndReplacesOnlyTheNextReplyOfItsRoute)
{
    StandinFixture service;
    service.replaceNext("DELETE /api/jobs/*", Reply::refusal(503, "busy"));

    // Another method on a similar path leaves the replacement alone. The first DELETE uses it up,
    // even without a token, and the second gets the ordinary 404.
    EXPECT_EQ(RawExchange(service, "GET /api/jobs", service.account.token).reply().body, "[]");
    EXPECT_EQ(RawExchange(service, "DELETE /api/jobs/a%2Fb?q=x%2By").reply().status, 503);
    EXPECT_EQ(RawExchange(service, "DELETE /api/jobs/c", service.account.token).reply().status, 404);

    // GET /api/jobs does not match the pattern, so the first match is the DELETE of a%2Fb. The
    // target stays encoded, while query() decodes x%2By to x+y.
    const standin::Request request = service.requests("/api/jobs/*").at(0);
    EXPECT_EQ(request.target, "/api/jobs/a%2Fb?q=x%2By");
    EXPECT_EQ(request.query("q"), "x+y");
    EXPECT_EQ(request.header("content-type"), "application/json");
}

TEST(StandinSteering, SplitsAndHoldsAReplyAtTheChosenBytes)
{
    StandinFixture service;
    service.replaceNext("/stream", Reply::events("abcdef"));
    service.splitNext("/stream", {1});
    const auto held = service.holdNextAfter("/stream", 4);

    RawExchange exchange(service, "GET /stream");
    // Split at 1 and held at 4, abcdef goes out as a and bcd. X then travels as a chunk of its
    // own, before the release lets ef and the end chunk follow.
    ASSERT_EVENTUALLY(held.reached() && exchange.received.ends_with("\r\n\r\n1\r\na\r\n3\r\nbcd\r\n"));
    held.send("X");
    held.release();
    ASSERT_EVENTUALLY(exchange.received.ends_with("bcd\r\n1\r\nX\r\n2\r\nef\r\n0\r\n\r\n"));
    EXPECT_FALSE(held.abandoned());
}

TEST(StandinSteering, NoticesAClientThatLeavesWhileHeld)
{
    StandinFixture service;
    const auto held = service.holdNext("/api/jobs");
    RawExchange exchange(service, "GET /api/jobs");
    ASSERT_EVENTUALLY(held.reached());
    EXPECT_FALSE(held.abandoned());

    exchange.socket.abort();
    ASSERT_EVENTUALLY(held.abandoned());
    EXPECT_EQ(exchange.received, "");
}

TEST(StandinSteering, DropsBeforeOrInsideAReply)
{
    StandinFixture service;
    service.dropNext("/api/resumes");
    RawExchange unanswered(
        service, "POST /api/resumes", service.account.token, R"({"title":"","content":"","source_document_id":null})");
    ASSERT_EVENTUALLY(unanswered.isCut());
    EXPECT_EQ(unanswered.received, "");

    service.dropNextAfter("/api/resumes", 1);
    RawExchange halfAnswered(service, "GET /api/resumes", service.account.token);
    ASSERT_EVENTUALLY(halfAnswered.isCut());
    EXPECT_THAT(halfAnswered.received, EndsWith("\r\n\r\n1\r\n[\r\n"));
    // The dropped POST stored nothing, and replies are whole again.
    EXPECT_EQ(service.call(service.account, "GET", "/api/resumes").body, "[]");
}

TEST(StandinSteering, AHoldMayOutliveItsServer)
{
    auto service = std::make_unique<StandinFixture>();
    const auto held = service->streamNext("/stream");
    RawExchange exchange(*service, "GET /stream");
    ASSERT_EVENTUALLY(held.reached());

    // The hold is released after its server is gone, and the client finds its connection cut.
    service.reset();
    held.release();
    ASSERT_EVENTUALLY(exchange.isCut());
}
