#include "Core/Concurrency.h"
#include "Networking/ClientFixture.h"
#include "support/TestClock.h"

#include <deque>
#include <span>

namespace {

constexpr char refreshRoute[] = "POST /api/auth/refresh";
constexpr char logoutRoute[] = "POST /api/auth/logout";

struct TokenRefresh : ClientFixture {
    Task<JSONValue> profile() const { return client->request("/api/auth/me"); }

    /// Has the next request rejected, and holds the refresh that follows.
    standin::HeldReply holdRefresh()
    {
        service.expireAccessTokens();
        return service.holdNext(refreshRoute);
    }
};

struct SignOut : ClientFixture {
    TestClock clock;
};

} // namespace

TEST_F(TokenRefresh, SimultaneousRejectionsCauseOneRefreshForEveryKindOfTransfer)
{
    const FileUpload upload{.file = fileWith("talk.m4a", "sound"), .filename = "talk.m4a", .ownerID = session.user.id};
    int downloads = 0;
    const std::pair<Reply, std::function<Task<>()>> transfers[]{
        {Reply::json("{}"), [&] { return discarding(client->request("/api/x")); }},
        {Reply::events(standin::event("done")), [&] { return collect(client->stream("/api/x", JSONValue())); }},
        {Reply::json("{}"), [&] { return discarding(client->uploadFile<JSONValue>("/api/x", upload)); }},
        {Reply::bytes("sound", "audio/mp4"),
            [&] { return client->downloadAudio("/api/x", folder.filePath(QString::number(++downloads))); }},
    };
    for (const auto &[success, start] : transfers) {
        service.forgetRequests();
        service.replaceNext("/api/x", Reply::refusal(401, "Expired"), 3);
        service.replaceNext("/api/x", success, 3);
        const auto refresh = holdRefresh();
        Running all(whenAll(start(), start(), start()));
        ASSERT_EVENTUALLY(refresh.reached() && service.requestCount("/api/x") == 3);
        refresh.release();
        all.result();

        const auto sent = service.requests("/api/x");
        ASSERT_EQ(sent.size(), 6u);
        EXPECT_EQ(service.requestCount(refreshRoute), 1u);
        for (const auto &resent : std::span(sent).last(3)) {
            EXPECT_EQ(resent.header("Authorization"), "Bearer " + await(vault->read())->token.toStdString());
            EXPECT_NE(resent.header("Authorization"), sent[0].header("Authorization"));
            EXPECT_EQ(resent.body.size(), sent[0].body.size());
        }
    }
}

TEST_F(TokenRefresh, OnlyTheFirstRejectionOfASignedRequestIsRefreshed)
{
    service.replaceAlways("/api/x", Reply::refusal(401, "No"));
    EXPECT_EQ(appErrorOf(client->request("/api/x", "GET", {.authenticated = false})), AppError::server(401, "No"));
    EXPECT_EQ(service.requestCount(refreshRoute), 0u);
    EXPECT_EQ(appErrorOf(client->request("/api/x")), AppError::sessionExpired());
    EXPECT_EQ(service.requestCount("/api/x"), 3u);
    EXPECT_EQ(service.requestCount(refreshRoute), 1u);
}

TEST_F(TokenRefresh, ARefreshedTokenThatIsRejectedTooEndsTheSessionForEveryoneWhoWaited)
{
    service.issueDeadAccessTokens();
    const auto refresh = service.holdNext(refreshRoute);
    std::deque<Running<JSONValue>> requests;
    for (int count = 0; count < 3; ++count)
        requests.emplace_back(profile());
    ASSERT_EVENTUALLY(refresh.reached() && service.requestCount("/api/auth/me") == 3);
    refresh.release();
    for (Running<JSONValue> &request : requests)
        EXPECT_EQ(appErrorOf(request), AppError::sessionExpired());

    EXPECT_EQ(service.requestCount(refreshRoute), 1u);
    EXPECT_EQ(service.requestCount("/api/auth/me"), 6u);
    EXPECT_EQ(await(vault->read()), std::nullopt);
    // The service still takes the refresh token that it issued last, so that is revoked.
    ASSERT_EVENTUALLY(service.requestCount(logoutRoute) == 1 && await(vault->revocations()).isEmpty());
    EXPECT_EQ(service.lastRequest(logoutRoute).body.find(session.refreshToken.toStdString()), std::string::npos);
}

TEST_F(TokenRefresh, AServiceThatTakesEachTokenOnlyOnceGetsAFewRefreshesAMinute)
{
    TestClock clock;
    const auto rejectedOnce = [&] {
        service.expireAccessTokens();
        return appErrorOf(profile());
    };
    for (int count = 0; count < 5; ++count)
        ASSERT_EQ(rejectedOnce(), std::nullopt);
    clock.advance(59s);
    EXPECT_EQ(rejectedOnce().value_or(AppError::sessionExpired()).status(), 401);
    EXPECT_EQ(service.requestCount(refreshRoute), 5u);
    EXPECT_NE(await(vault->read()), std::nullopt);

    clock.advance(1s);
    EXPECT_EQ(rejectedOnce(), std::nullopt);
    EXPECT_EQ(service.requestCount(refreshRoute), 6u);
}

TEST_F(TokenRefresh, AFailedRefreshKeepsTheSessionAndARefusedOneEndsIt)
{
    service.endSessions();
    service.replaceNext(refreshRoute, Reply::refusal(500, "Try later"));
    EXPECT_EQ(appErrorOf(profile()), AppError::server(500, "Try later"));
    EXPECT_EQ(await(vault->read()), session);

    EXPECT_EQ(appErrorOf(profile()), AppError::sessionExpired());
    EXPECT_EQ(await(vault->read()), std::nullopt);
    EXPECT_TRUE(await(vault->revocations()).isEmpty());
}

TEST_F(TokenRefresh, ALateAnswerNeverTouchesWhatCameAfter)
{
    const auto again = [&] { return std::optional(sessionOf(service.signIn(service.account.email))); };
    const auto another = [&] { return std::optional(sessionOf(service.signIn("another@example.com"))); };
    const struct {
        std::optional<AuthSession> meanwhile;
        bool isRefused;
        AppError failure;
    } cases[]{
        {again(), false, AppError::sessionExpired()},
        {another(), false, AppError::sessionExpired()},
        {std::nullopt, false, AppError::sessionExpired()},
        {again(), true, AppError::server(401, "Refused")},
    };
    for (const auto &[meanwhile, isRefused, failure] : cases) {
        await(vault->save(*again()));
        if (isRefused)
            service.replaceNext(refreshRoute, Reply::refusal(401, "Refused"));
        const auto refresh = holdRefresh();
        Running request(profile());
        ASSERT_EVENTUALLY(refresh.reached());

        await(meanwhile ? vault->save(*meanwhile) : vault->clear());
        refresh.release();
        EXPECT_EQ(appErrorOf(request), failure);
        EXPECT_EQ(await(vault->read()), meanwhile);
    }
}

TEST_F(TokenRefresh, TheNewTokensAreStoredWhenEveryWaiterWasCancelled)
{
    const auto refresh = holdRefresh();
    Running request(profile());
    ASSERT_EVENTUALLY(refresh.reached());
    auto changes = vault->changes();
    EXPECT_EQ(await(changes.next()).value(), session);

    request.cancel();
    refresh.release();
    EXPECT_NE(await(changes.next())->value().refreshToken, session.refreshToken);
    await(profile());
    EXPECT_EQ(service.requestCount(refreshRoute), 1u);
}

TEST_F(TokenRefresh, ALateRejectionUsesTheNewerTokenOfTheSameSignIn)
{
    const auto tokenOf = [](const QByteArray &claims) -> QString {
        return "head." + claims.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals) + ".signature";
    };
    const struct {
        QString rejected, newer;
        bool wasRotatedHere, isResent;
    } cases[]{
        {"opaque-1", "opaque-2", true, true},
        {"opaque-3", "opaque-4", false, false},
        {tokenOf(R"({"sid":"???>>>","n":1})"), tokenOf(R"({"sid":"???>>>","n":22})"), false, true},
        {tokenOf(R"({"sid":"a"})"), tokenOf(R"({"sid":"b"})"), false, false},
        {tokenOf(R"({"sid":1,"n":1})"), tokenOf(R"({"sid":1,"n":2})"), false, false},
    };
    service.replaceAlways(refreshRoute, Reply::json(R"({"token":"opaque-2","refresh_token":"r"})"));
    service.replaceAlways("/api/x", Reply::json("{}"));
    for (const auto &[rejected, newer, wasRotatedHere, isResent] : cases) {
        SCOPED_TRACE(qPrintable(rejected));
        await(vault->save({rejected, "r", session.user}));
        service.replaceNext("/api/x", Reply::refusal(401, "Expired"), wasRotatedHere ? 2 : 1);
        const auto rejection = service.holdNext("/api/x");
        Running late(client->request("/api/x"));
        ASSERT_EVENTUALLY(rejection.reached());
        await(wasRotatedHere ? discarding(client->request("/api/x")) : vault->save({newer, "r", session.user}));

        service.forgetRequests();
        rejection.release();
        EXPECT_EQ(appErrorOf(late), isResent ? std::nullopt : std::optional(AppError::sessionExpired()));
        EXPECT_EQ(service.requestCount(refreshRoute), 0u);
        EXPECT_EQ(service.requestCount("/api/x"), isResent ? 1u : 0u);
    }
}

TEST_F(SignOut, WorksOfflineAndRevokesOnceAMinuteUntilAccepted)
{
    service.dropNext(logoutRoute);
    await(client->signOut());
    EXPECT_EQ(await(vault->read()), std::nullopt);
    ASSERT_EVENTUALLY(clock.hasSleeper(60s));

    service.forgetRequests();
    service.replaceNext(logoutRoute, Reply::refusal(500, "Try later"));
    client->retryRevocations();
    clock.advance(60s);
    ASSERT_EVENTUALLY(clock.hasSleeper(60s));
    EXPECT_EQ(service.requestCount(logoutRoute), 1u);
    EXPECT_EQ(await(vault->revocations()), QStringList{session.refreshToken});

    clock.advance(60s);
    ASSERT_EVENTUALLY(await(vault->revocations()).isEmpty());
    EXPECT_FALSE(clock.hasSleeper(60s));
    EXPECT_EQ(service.lastRequest(logoutRoute).header("Authorization"), std::nullopt);

    await(vault->save(session));
    service.expireAccessTokens();
    EXPECT_EQ(appErrorOf(client->request("/api/auth/me")), AppError::sessionExpired());
}

TEST_F(SignOut, RevokesEvenIfItsCallerIsGoneBeforeTheKeyringAnswers)
{
    const auto storing =
        std::make_shared<APIClient>(service.baseURL(), std::make_shared<CredentialVault>("test", true));
    await(storing->vault()->save(session));
    Running signingOut(storing->signOut());
    signingOut.cancel();
    ASSERT_EVENTUALLY(service.requestCount(logoutRoute) == 1);
}
