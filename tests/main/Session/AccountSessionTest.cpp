#include "Data/QuorvantaRepository.h"
#include "Domain/Resume.h"
#include "Networking/CredentialVault.h"
#include "Platform/Files.h"
#include "Platform/Folders.h"
#include "Services/DesktopAPI/BrowserHandoff.h"
#include "Session/Account/DesktopSessionStore.h"
#include "support/FakeDesktop.h"
#include "support/WorkspaceFixture.h"

#include <QDirIterator>

namespace {

const std::string optionsRoute = "/api/interviews/live/options";
const std::string conversationsRoute = "GET /api/chat/conversations";

struct AccountSession : testing::Test, WorkspaceFixture {
    AccountSession() : WorkspaceFixture({.service = {.sampleData = true}}) {}

    void writeLegacyFile(const standin::SignIn &account)
    {
        const std::string session = R"({"token": ")" + account.token + R"(", "refreshToken": ")" + account.refreshToken
            + R"(", "user": {"name": "Lin", "id": ")" + account.userId + "\"}}";
        writePrivateFile(DesktopSessionStore::defaultURL(), QByteArray::fromStdString(session));
    }
};

struct SignInOnDesktop : testing::Test, WorkspaceFixture {
    SignInOnDesktop() : WorkspaceFixture({.signedIn = false}) {}

    void signInWithCode(const QString &identifier, LoginRegion region)
    {
        await(app.api.authenticate(identifier, std::nullopt, region));
        await(app.api.authenticate(
            identifier, QString::fromStdString(service.codeSentTo(identifier.toStdString())), region));
    }

    void signInThroughBrowser()
    {
        const BrowserHandoff started = await(app.api.startBrowserHandoff(SocialProvider::google));
        service.completeBrowserSignIn("browser@example.com");
        await(app.api.redeemBrowserHandoff(started.handoff, started.proof));
    }
};

bool isInAnyFile(const QString &secret)
{
    for (const QString &folder : {dataFolder(), configFolder(), temporaryFolder()}) {
        QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            if (readFile(files.next()).contains(secret.toUtf8()))
                return true;
        }
    }
    return false;
}

} // namespace

TEST_F(SignInOnDesktop, EveryWayInIsRememberedByTheKeyringUntilSigningOut)
{
    const std::function<void()> waysIn[] = {
        [this] { signInWithCode("lin@example.com", LoginRegion::overseas); },
        [this] { signInWithCode("13800138000", LoginRegion::china); },
        [this] { signInThroughBrowser(); },
    };
    for (const auto &comeIn : waysIn) {
        app.showLogin = true;
        comeIn();
        ASSERT_EVENTUALLY(app.session.value() && !app.showLogin);
        const AuthSession session = *app.session.value();

        restart();
        EXPECT_EQ(app.session.value(), session);
        EXPECT_EQ(app.error.value(), "");
        EXPECT_FALSE(isInAnyFile(session.refreshToken));

        app.logout();
        restart();
        EXPECT_FALSE(app.session.value());
    }
}

TEST_F(AccountSession, ATokenRotationLosesNothingAndIsStoredAtOnce)
{
    startListening();
    say(candidateChannel, "Hello");
    app.draft = "Why us?";
    app.chooseJob(app.options.value().jobs.last().id);
    const QString job = app.job;
    app.openArtifact(RightArtifactKind::careerMemory(), "Memory", "book.closed");

    // The second rotation comes while the loads after the first still wait for the network.
    const auto slowLoad = service.holdNext(optionsRoute);
    for (int rotation = 0; rotation < 2; ++rotation) {
        const QString oldToken = app.session->token;
        service.expireAccessTokens();
        await(app.user().conversations.refresh());
        ASSERT_EVENTUALLY(app.session->token != oldToken && slowLoad.reached());
        EXPECT_EQ(await(DesktopSessionStore::read()), app.session.value());
    }
    slowLoad.release();
    waitUntilLoaded();
    EXPECT_TRUE(app.listening && app.rightPanelOpen);
    EXPECT_EQ(app.transcript.value().size(), 1);
    EXPECT_EQ(app.draft.value(), "Why us?");
    EXPECT_EQ(app.job.value(), job);
}

TEST_F(AccountSession, SigningOutOfflineForgetsEverythingAtOnce)
{
    const auto options = service.holdNext(optionsRoute);
    restartWithoutWaiting();
    ASSERT_EVENTUALLY(options.reached());
    const std::shared_ptr<UserScope> leaving = app.userScope();
    await(leaving->conversations.refresh());
    await(app.refresh());
    app.selectConversation(leaving->conversations.items.value().first().id);
    app.openArtifact(RightArtifactKind::careerMemory(), "Memory", "book.closed");
    leaving->memoryKey = "key";
    app.draft = "Why us?";
    startListening();
    say(candidateChannel, "Hello");

    service.dropNext("", 100);
    app.logout();
    EXPECT_FALSE(app.session.value() || app.api.session || app.activeConversationID.value() || app.userScope());
    EXPECT_TRUE(leaving->hasEnded() && !leaving->memoryKey && leaving->jobs.items.value().isEmpty());
    EXPECT_FALSE(app.streaming || app.panelVisible || app.rightPanelOpen || app.working);
    EXPECT_TRUE(
        leaving->conversations.items.value().isEmpty() && app.transcript.value().isEmpty() && app.feed.needsPairing());
    EXPECT_TRUE(app.activeRightTab()->kind.isBlank());
    EXPECT_EQ(app.options.value(), Choices{});
    EXPECT_EQ(app.draft.value() + app.resume.value() + app.signInNotice.value()(), "");

    restart();
    EXPECT_FALSE(app.session.value());
}

TEST_F(AccountSession, ARotationUnderWayDoesNotUndoSigningOut)
{
    // A request finds its token expired, and the refresh that it waits for is answered once the user has left.
    const auto rotation = service.holdNext("POST /api/auth/refresh");
    service.expireAccessTokens();
    Running<QList<Resume>> request(app.api.repository.resumes());
    ASSERT_EVENTUALLY(rotation.reached());
    app.logout();
    const Subscription staysOut = observe(app.session, [] { ADD_FAILURE() << "The user came back."; });
    rotation.release();

    // Watched until the rotation has ended, however early the sign-out's own request went.
    EXPECT_ANY_THROW(request.result());
    EXPECT_EQ(await(app.api.vault->read()), std::nullopt);
    EXPECT_FALSE(app.session.value() || app.userScope());
    EXPECT_EQ(app.signInNotice.value(), "");
    restart();
    EXPECT_FALSE(app.session.value());
}

TEST_F(AccountSession, AnExpiryIsExplainedOnTheSignInScreenUntilTheNextSignIn)
{
    service.endSessions();
    await(app.refresh());
    ASSERT_EVENTUALLY(!app.session.value());
    EXPECT_EQ(app.signInNotice.value(), "Your session expired. Please sign in again.");
    EXPECT_EQ(await(DesktopSessionStore::read()), std::nullopt);

    signIn(service.signIn(service.account.email));
    EXPECT_EQ(app.signInNotice.value()() + app.error.value()(), "");
}

TEST_F(AccountSession, AServiceThatRejectsEveryRefreshedTokenSignsOutAfterOneRefresh)
{
    service.issueDeadAccessTokens();
    service.forgetRequests();
    app.startRefresh();
    ASSERT_EVENTUALLY(!app.session.value());
    EXPECT_EQ(app.signInNotice.value(), "Your session expired. Please sign in again.");
    EXPECT_EQ(service.requestCount("POST /api/auth/refresh"), 1u);
    EXPECT_EQ(await(DesktopSessionStore::read()), std::nullopt);
}

TEST_F(AccountSession, ALateChatListIsNotShownToTheNextUser)
{
    service.replaceNext(conversationsRoute, standin::Reply::json(R"([{"id": "c1", "title": "Mine", "type": "chat"}])"));
    const auto late = service.holdNext(conversationsRoute);
    const std::shared_ptr<UserScope> mine = app.userScope();
    Running load(mine->conversations.refresh());
    ASSERT_EVENTUALLY(late.reached());

    signIn(service.signIn("stranger@example.com"));
    ASSERT_NE(app.userScope(), mine);
    EXPECT_TRUE(mine->hasEnded());
    late.release();
    load.result();
    // What was built for the user who left still reads their scope, which the late reply must not fill again.
    EXPECT_TRUE(mine->conversations.items.value().isEmpty());
    for (const Conversation &shown : app.user().conversations.items.value())
        EXPECT_NE(shown.id, "c1");
}

// What the screens built for a user show of them (their name, how they sign in) is their scope's account: as the
// service reports it, renamed with them, and as they left it once another user has signed in.
TEST_F(AccountSession, TheUsersScopeHoldsTheirAccountAsTheServiceReportsIt)
{
    const std::shared_ptr<UserScope> mine = app.userScope();
    EXPECT_TRUE(mine->account.value() == app.session.value()->user);
    await(app.api.repository.updateProfile(u"Mei Lin"_s));
    ASSERT_EVENTUALLY(mine->account.value().name == u"Mei Lin"_s);

    signIn(service.signIn("stranger@example.com"));
    EXPECT_EQ(mine->account.value().name, u"Mei Lin"_s);
    EXPECT_TRUE(app.user().account.value() == app.session.value()->user);
    EXPECT_EQ(app.user().account.value().email, u"stranger@example.com"_s);
}

TEST_F(AccountSession, DeletingTheAccountCanFailAndOtherwiseFinishesWithoutItsCaller)
{
    service.replaceNext("DELETE /api/auth/account", standin::Reply::refusal(500, "Try later"));
    EXPECT_EQ(failureOf(app.deleteAccount()), "Try later");
    EXPECT_TRUE(app.session.value());

    const QString file = makeLiveRecordingFile();
    service.replaceNext("POST /api/interview-recordings", standin::Reply::refusal(503, "Storage is down"));
    app.handleRecordedAudio({file, 60, "mono"}, std::nullopt);
    ASSERT_EVENTUALLY(app.recordingSaveState.value().message == "Storage is down");
    Running(app.deleteAccount()).cancel();
    ASSERT_EVENTUALLY(!QFile::exists(file));
    EXPECT_EQ(app.signInNotice.value(), "");
    restart();
    EXPECT_FALSE(app.session.value());
}

TEST_F(AccountSession, ADeletionAnsweredAfterASignOutLeavesTheNextUserAlone)
{
    const standin::HeldReply deletion = service.holdNext("DELETE /api/auth/account");
    const Running<> deleting(app.deleteAccount());
    ASSERT_EVENTUALLY(deletion.reached());
    app.logout();
    signIn(service.signIn("next@example.com"));
    const AuthSession next = *app.session.value();
    const QString file = makeLiveRecordingFile();
    service.replaceNext("POST /api/interview-recordings", standin::Reply::refusal(503, "Storage is down"));
    app.handleRecordedAudio({file, 60, "mono"}, std::nullopt);
    ASSERT_EVENTUALLY(app.recordingSaveState.value().message == "Storage is down");

    deletion.release();
    ASSERT_EVENTUALLY(deleting.isFinished());
    processPendingEvents();
    EXPECT_EQ(app.session.value(), next);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(app.pendingRecordings.value().size(), 1) << "The next user's recording still waits to be uploaded.";
    EXPECT_EQ(app.recordingSaveState.value().message, "Storage is down");
    EXPECT_EQ(app.signInNotice.value(), "");
    restart();
    EXPECT_EQ(app.session.value(), next);
}

TEST_F(AccountSession, TheNextAccountsDeletionIsAskedOfTheServiceWhileTheFirstIsStillUnanswered)
{
    const standin::HeldReply first = service.holdNext("DELETE /api/auth/account");
    const Running<> deletingFirst(app.deleteAccount());
    ASSERT_EVENTUALLY(first.reached());
    app.logout();
    signIn(service.signIn("next@example.com"));

    const standin::HeldReply second = service.holdNext("DELETE /api/auth/account");
    const Running<> deletingNext(app.deleteAccount());
    ASSERT_EVENTUALLY(second.reached()) << "The next account's deletion must not wait on the first's reply.";
    second.release();
    ASSERT_EVENTUALLY(deletingNext.isFinished());
    EXPECT_FALSE(app.session.value());

    first.release();
    ASSERT_EVENTUALLY(deletingFirst.isFinished());
    EXPECT_FALSE(app.session.value());
}

TEST_F(AccountSession, WithoutAKeyringTheSessionLastsForThisRunOnly)
{
    MemorySecretStore keyring;
    keyring.isAvailable = false;
    restart();
    signIn(service.account);
    EXPECT_FALSE(app.user().conversations.items.value().isEmpty());
    EXPECT_EQ(app.error.value(), "");

    restart();
    EXPECT_FALSE(app.session.value());
    EXPECT_FALSE(isInAnyFile(QString::fromStdString(service.account.refreshToken)));
}

TEST_F(AccountSession, TheLegacyFileGoesOnlyOnceTheKeyringHasItsSession)
{
    MemorySecretStore keyring;
    keyring.isAvailable = false;
    writeLegacyFile(service.account);
    restart();
    EXPECT_TRUE(app.session.value());
    EXPECT_TRUE(QFile::exists(DesktopSessionStore::defaultURL()));

    keyring.isAvailable = true;
    restart();
    ASSERT_EVENTUALLY(!QFile::exists(DesktopSessionStore::defaultURL()));
    restart();
    EXPECT_TRUE(app.session.value());

    keyring.isAvailable = false;
    writeLegacyFile(service.account);
    app.logout();
    EXPECT_FALSE(QFile::exists(DesktopSessionStore::defaultURL()));
}
