#include "Services/DesktopAPI/DesktopAPI.h"

#include "Core/Phrase.h"
#include "Data/Requests.h"
#include "Networking/APIClient.h"
#include "Networking/CredentialVault.h"
#include "Platform/Configuration.h"
#include "Services/DesktopAPI/BrowserHandoff.h"
#include "Services/DesktopAPI/CareerMemoryData.h"
#include "Services/DesktopAPI/ChatModelCatalog.h"
#include "Services/DesktopAPI/Choices.h"
#include "Services/DesktopAPI/OrganizeContext.h"
#include "Services/DesktopAPI/WorkspaceTool.h"
#include "support/SignedInAPI.h"

using standin::event;
using standin::Reply;
using testing::ElementsAre;

namespace {

struct DesktopSignIn : testing::Test {
    StandinFixture service;
    DesktopAPI api{false};
};

struct DesktopCalls : testing::Test {
    StandinFixture service{{.sampleData = true}};
    SignedInAPI api{service};
};

} // namespace

TEST_F(DesktopSignIn, ByCodeToAnAddressOrAPhone)
{
    const std::tuple<LoginRegion, QString, std::string> ways[]{
        {LoginRegion::overseas, " mei@example.com\n", "mei@example.com"},
        {LoginRegion::china, "+86 138-0013-8000", "13800138000"},
    };
    for (const auto &[region, typed, address] : ways) {
        const std::optional<AuthSession> before = api.session;
        await(api.authenticate(typed, std::nullopt, region));
        const QString code = QString::fromStdString(service.codeSentTo(address));
        EXPECT_THROW(await(api.authenticate(typed, " ", region)), AppError);
        EXPECT_EQ(api.session, before);

        await(api.authenticate(typed, ' ' + code + '\n', region));
        EXPECT_NE(api.session, before);
        EXPECT_EQ(api.session, await(api.vault->read()));
    }
}

TEST_F(DesktopSignIn, AnIdentifierOfTheWrongKindIsNotSent)
{
    EXPECT_EQ(
        failureOf(api.authenticate("13800138000", {}, LoginRegion::overseas)), "Please enter a valid email address.");
    interfaceLanguage() = u"zh"_s;
    EXPECT_EQ(
        failureOf(api.authenticate("mei@example.com", "1", LoginRegion::china)), "请输入正确的 11 位中国大陆手机号。");
    EXPECT_EQ(service.requestCount(), 0u);
}

TEST_F(DesktopSignIn, ThroughTheBrowser)
{
    EXPECT_EQ(connectURL(SocialProvider::apple, "a&b=c+").toEncoded(),
        configuration().webURL.toEncoded() + "/login/connect?handoff=a%26b%3Dc%2B&provider=apple");

    const auto [handoff, proof] = await(api.startBrowserHandoff(SocialProvider::google));
    EXPECT_EQ(service.lastRequest().body, R"({"provider":"google"})");
    EXPECT_EQ(await(api.redeemBrowserHandoff(handoff, proof)), std::nullopt);

    service.completeBrowserSignIn("mei@example.com");
    EXPECT_THROW(await(api.redeemBrowserHandoff(handoff, "guess")), AppError);
    EXPECT_EQ(await(api.vault->read()), std::nullopt);

    const auto session = await(api.redeemBrowserHandoff(handoff, proof));
    EXPECT_EQ(session.value().user.email, "mei@example.com");
    EXPECT_EQ(api.session, session);
    EXPECT_EQ(await(api.vault->read()), session);
}

TEST_F(DesktopCalls, LiveOptionsAndTickets)
{
    const Choices choices = await(api.options());
    EXPECT_FALSE(choices.resumes.isEmpty());
    EXPECT_FALSE(choices.jobs.isEmpty());
    EXPECT_EQ(choices.libraryStats.value().resumes, choices.resumes.size());

    EXPECT_NE(await(api.ticket(true)), await(api.ticket(false)));
    EXPECT_EQ(service.lastRequest("POST /api/interviews/live/ticket/online").body, "{}");
    EXPECT_EQ(service.lastRequest().target, "/api/interviews/live/ticket/room");
}

TEST_F(DesktopCalls, AChatTurnSendsOnlyWhatItHas)
{
    service.replaceAlways("POST /api/chat/stream", Reply::events(event("done")));
    await(api.repository.chat({.conversationId = "c", .message = "m"}).next());
    EXPECT_EQ(service.lastRequest().body, R"({"conversation_id":"c","message":"m","images":[]})");
}

TEST_F(DesktopCalls, TheServiceAnswersAFullChatTurn)
{
    const Choices choices = await(api.options());
    const QString resume = choices.resumes.first().id;
    auto events = api.repository.chat({
        .conversationId = await(api.repository.conversations()).first().id,
        .message = "Hello",
        .resumeId = resume,
        .jobId = choices.jobs.first().id,
        .documentContext = ChatDocumentContextPayload{"resume", resume},
        .modelId = await(api.chatModelCatalog()).models.value(0).id,
        .desktopContext = DesktopChatContextPayload{"Notes", {{"work/a.md", "a.md", "md", "text"}}},
        .clientRunId = newClientRunId(),
        .workspaceRoots = QList<WorkspaceRootDescriptorInput>{{"root", "Work", 3, "folder"}},
    });
    EXPECT_TRUE(await(events.next()));
    EXPECT_THAT(service.lastRequest().body, testing::ContainsRegex(R"("client_run_id":"[0-9A-F]{24}")"));
}

TEST_F(DesktopCalls, AToolResultKeepsTheExecutorsKeys)
{
    service.replaceNext("POST /api/chat/workspace-result", Reply::json("{}"));
    await(api.submitWorkspaceResult({"c", "r", "s", "ok", {{"totalChars", 2}}}));
    EXPECT_EQ(service.lastRequest().body,
        R"({"conversation_id":"c","run_id":"r","step_id":"s","status":"ok","data":{"totalChars":2}})");
}

TEST_F(DesktopCalls, CareerMemoryIsSavedOnlyOverTheVersionThatWasEdited)
{
    const CareerMemoryData loaded = await(api.careerMemory());
    EXPECT_FALSE(loaded.sections.value(0).facts.value(0).text.isEmpty());
    EXPECT_GT(await(api.saveCareerMemory("# Mine", loaded.version)).version, loaded.version);
    EXPECT_THAT([&] { await(api.saveCareerMemory("# Stale", loaded.version)); },
        testing::Throws<AppError>(testing::Property(&AppError::status, 409)));

    const auto key = await(api.createMemoryApiKey("Agent"));
    EXPECT_TRUE(key.apiKey.startsWith(key.keyPrefix));
    EXPECT_EQ(service.lastRequest().body, R"({"name":"Agent","scopes":["memory:read","memory:write"]})");
}

TEST_F(DesktopCalls, OrganisingReportsProgressAndItsOutcomeIfThatCanBeRead)
{
    QStringList lines;
    const auto organize = [&] {
        lines.clear();
        const OrganizeContextInput input{
            .sourceName = "Notes", .files = {{"work/a.md", "a.md", "md", "Led a team.", {}, 11}}, .language = "en"};
        return readOrganizeOutcome(api.organizeDesktopContext(input), [&](const QString &line) { lines += line; });
    };
    EXPECT_FALSE(await(organize()).value().createdDocs.isEmpty());

    const std::string progress = event("progress", R"({"message":"Reading"})") + event("progress", R"({"message":1})")
        + event("other", R"({"message":"Not progress"})");
    for (const std::string &end : {event("done"), event("done", R"({"summary":"Incomplete"})")}) {
        service.replaceNext("", Reply::events(progress + end));
        EXPECT_EQ(await(organize()), std::nullopt);
        EXPECT_THAT(lines, ElementsAre("Reading"));
    }
    service.replaceNext("", Reply::events(progress));
    EXPECT_THROW(await(organize()), AppError);
}
