#include "Services/DesktopAPI/Hint.h"
#include "support/SignedInAPI.h"
#include "support/TestClock.h"
#include "support/Testing.h"
#include "support/Trickle.h"

using standin::Reply;

namespace {

constexpr char hintRoute[] = "POST /api/interviews/live/hint";

struct HintStream : testing::Test {
    HintStream()
    {
        api.expired = [this] { ++expiries; };
    }

    Task<> ask(HintRequest request = {.question = "Why us?"})
    {
        answer.clear();
        return api.stream(request, [this](const HintChunk &chunk) { answer += chunk.delta.value_or(""); });
    }

    StandinFixture service;
    SignedInAPI api{service};
    QString answer;
    int expiries = 0;
};

} // namespace

TEST_F(HintStream, SendsOnlyWhatIsSet)
{
    await(ask());
    EXPECT_FALSE(answer.isEmpty());
    EXPECT_EQ(service.lastRequest().body,
        R"({"question":"Why us?","history":[],"continue_from_me":false,"answer_style":"strict"})");

    service.replaceNext(hintRoute, Reply::lines(R"({"done":true})"));
    await(ask({"Q", {{"me", "Hi"}}, "So", true, "r", "j", "guided"}));
    EXPECT_EQ(service.lastRequest().body,
        R"({"question":"Q","history":[{"role":"me","text":"Hi"}],"my_recent_speech":"So","continue_from_me":true,)"
        R"("resume_id":"r","job_id":"j","answer_style":"guided"})");
}

TEST_F(HintStream, EveryFailureHasAVisibleMessage)
{
    const QString unavailable = "Service unavailable. Please retry.";
    const std::string first = "{\"delta\":\"a\"}\r\n\n";
    const struct {
        Reply reply;
        QString answer, failure;
    } cases[]{
        {Reply::lines(first), "a", "Answer stream interrupted. Please retry."},
        {Reply::lines(first + R"({"error":"Out of credit","delta":"b"})"), "a", "Out of credit"},
        {Reply::lines(first + R"({"error":""})"), "a", unavailable},
        {Reply::lines(first + " \n"), "a", "The server’s response could not be read. Please try again later."},
        {Reply::json(R"({"detail":1,"message":"Busy","error":"Other"})", 403), "", "Busy"},
        {Reply::refusal(500, ""), "", unavailable},
        {Reply::refusal(500, std::string(10'000, 'x')), "", unavailable},
        {{.status = 204}, "", unavailable},
    };
    for (const auto &expected : cases) {
        service.replaceNext(hintRoute, expected.reply);
        EXPECT_EQ(failureOf(ask()), expected.failure);
        EXPECT_EQ(answer, expected.answer);
    }
    EXPECT_EQ(service.requestCount(), std::size(cases)) << "none is retried";
}

TEST_F(HintStream, ARejectedTokenIsRefreshedOnce)
{
    service.expireAccessTokens();
    await(ask());
    EXPECT_FALSE(answer.isEmpty());
    EXPECT_EQ(expiries, 0);

    service.replaceAlways(hintRoute, Reply::refusal(401, "No"));
    EXPECT_EQ(failureOf(ask()), "Your session expired. Please sign in again.");
    EXPECT_EQ(service.requestCount(hintRoute), 4u);
    EXPECT_EQ(expiries, 1);
}

TEST_F(HintStream, EveryWayOutClosesTheTransfer)
{
    TestClock clock;
    using WayOut = std::function<void(const standin::HeldReply &, Running<> &)>;
    const std::pair<WayOut, QString> ways[]{
        {[](auto &held, auto &) { held.send("{\"delta\":\"b\",\"done\":true}\n{\"delta\":\"c\"}\n"); }, "ab"},
        {[](auto &held, auto &) { held.send("{\"error\":\"No\"}\n"); }, "a"},
        {[](auto &held, auto &) { held.send("not JSON\n"); }, "a"},
        {[](auto &, auto &hint) { hint.cancel(); }, "a"},
        {[&](auto &, auto &) { clock.advance(90s); }, "a"},
    };
    for (const auto &[leave, expectedAnswer] : ways) {
        const auto held = service.streamNext(hintRoute, Reply::lines("{\"delta\":\"a\"}\n"));
        Running hint(ask());
        ASSERT_EVENTUALLY(answer == "a" && clock.hasSleeper(90s));
        leave(held, hint);
        ASSERT_EVENTUALLY(hint.isFinished() && held.abandoned());
        EXPECT_EQ(answer, expectedAnswer);
    }
}

TEST_F(HintStream, AnAnswerGoesOnForAsLongAsItKeepsComing)
{
    TestClock clock;
    const auto held = service.streamNext(hintRoute, Reply::lines("{\"delta\":\"a\"}\n"));
    Running hint(ask());
    ASSERT_EVENTUALLY(answer == "a");
    EXPECT_TRUE(trickle(clock, held, 11min, {90s}, [&] { return hint.isFinished(); }));
    held.send("{\"delta\":\"b\",\"done\":true}\n");
    hint.result();
    EXPECT_EQ(answer, "ab");
}
