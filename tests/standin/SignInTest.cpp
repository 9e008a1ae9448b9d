/*
 * Follows sessions by raw requests over TLS: codes sent by mail, token rotation and the browser
 * handoff, each with the order in which its values start and stop working. The last test instead
 * starts the built program, reads the settings file it writes and ends it.
 */
#include "Wire.h"

#include "support/TestProcess.h"

#include <QProcess>

namespace {

class StandinSignIn : public testing::Test {
protected:
    standin::Reply post(const std::string &path, const QJsonObject &body = {})
    {
        return RawExchange(service, "POST " + path, {}, QJsonDocument(body).toJson().toStdString()).reply();
    }

    int statusWith(const std::string &token) { return RawExchange(service, "GET /api/auth/me", token).reply().status; }

    StandinFixture service;
};

} // namespace

TEST_F(StandinSignIn, ACodeWorksOnceAndOnlyForItsAddress)
{
    post("/api/auth/send-code", {{"email", "ada@example.com"}, {"language", "en"}});
    const QString code = QString::fromStdString(service.codeSentTo("ada@example.com"));
    const auto verify = [&](const char *email) {
        return post("/api/auth/verify-code", {{"email", email}, {"code", code}});
    };

    // The wrong address comes first, to show that a failed try does not use the code up; the last
    // call shows that a success does.
    EXPECT_EQ(verify("eve@example.com").status, 400);
    EXPECT_EQ(statusWith(plain(parsed(verify("ada@example.com"))["token"])), 200);
    EXPECT_EQ(verify("ada@example.com").status, 400);
}

TEST_F(StandinSignIn, TokensExpireAndRotate)
{
    const QJsonObject refresh{{"refresh_token", QString::fromStdString(service.account.refreshToken)}};
    // Only access tokens expire here, so the refresh token taken above still buys a new pair,
    // once.
    service.expireAccessTokens();
    EXPECT_EQ(statusWith(service.account.token), 401);

    const QJsonDocument pair = parsed(post("/api/auth/refresh", refresh));
    EXPECT_EQ(statusWith(plain(pair["token"])), 200);
    EXPECT_EQ(post("/api/auth/refresh", refresh).status, 401);

    post("/api/auth/logout", {{"refresh_token", pair["refresh_token"]}});
    EXPECT_EQ(statusWith(plain(pair["token"])), 401);
}

TEST_F(StandinSignIn, TheBrowserPageCompletesAHandoffForWhoeverHasItsProof)
{
    const QJsonObject handoff = parsed(post("/api/auth/handoff/start", {{"provider", "apple"}})).object();
    const std::string page = "/login/connect?handoff=" + plain(handoff["handoff"]);
    EXPECT_THAT(RawExchange(service, "GET " + page).reply().body, testing::HasSubstr("<form method=\"post\">"));
    // Redeeming gives 409 until the page is submitted, then 403 for a wrong proof, 200 once for
    // the right one and 404 after that. The wrong proof leaves the handoff usable.
    EXPECT_EQ(post("/api/auth/handoff/redeem", handoff).status, 409);

    post(page);
    EXPECT_EQ(post("/api/auth/handoff/redeem", {{"handoff", handoff["handoff"]}, {"proof", "guess"}}).status, 403);
    EXPECT_EQ(post("/api/auth/handoff/redeem", handoff).status, 200);
    EXPECT_EQ(post("/api/auth/handoff/redeem", handoff).status, 404);
}

TEST(StandinProgram, WritesSettingsThatTheApplicationAcceptsAndEndsCleanly)
{
    const QTemporaryDir folder;
    QFile settings(folder.filePath(u"standin.env"_s));
    QProcess program;
    program.start(
        builtProgram(u"quorvanta-standin"_s), {u"--language"_s, u"zh"_s, u"--env-file"_s, settings.fileName()});
    // The open fails until the program has created the file, so this also waits for its start.
    ASSERT_EVENTUALLY(settings.open(QIODevice::ReadOnly));

    QProcessEnvironment environment;
    // Splits at the first equals sign only: A=b=c gives the key A and the value b=c.
    for (const QString &line : QString::fromUtf8(settings.readAll()).split(u'\n', Qt::SkipEmptyParts))
        environment.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    EXPECT_THAT(QSslCertificate::fromPath(Configuration::from(environment).caFile), testing::SizeIs(1));

    // Asks for an orderly end, by SIGTERM on Unix; a program that died of the signal would be
    // reported as a crash exit.
    program.terminate();
    ASSERT_TRUE(program.waitForFinished());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_THAT(program.readAll().toStdString(), testing::ContainsRegex("pairing code: [A-Za-z0-9]{32}\n"));
}
