#include "Screens/Shared/Dollars.h"
#include "Screens/Stories/Earnings/EarningsModel.h"
#include "Screens/Stories/Earnings/EarningsSections.h"

#include "Core/Phrase.h"
#include "Data/StoryRepository.h"
#include "Design/Kit.h"
#include "support/FakeDesktop.h"
#include "support/Views.h"
#include "support/WorkspaceFixture.h"

using namespace ui;
using standin::Reply;

namespace {

constexpr auto connectRoute = "POST /api/stories/earnings/connect";
constexpr auto refreshRoute = "POST /api/stories/earnings/refresh";
constexpr auto earningsRoute = "GET /api/stories/earnings";

struct EarningsTest : testing::Test, WorkspaceFixture {
    EarningsTest() : WorkspaceFixture({.service = {.sampleData = true}}) {}

    void loadFromService() { model.received(await(app.api.repository.stories().earnings(0))); }

    void waitUntilIdle()
    {
        EXPECT_TRUE(waitUntil([&] { return !model.connectBusy.value(); }));
    }

    std::string sentCountry() const { return service.lastRequest(connectRoute).body; }

    FakeLauncher browser;
    QProperty<Phrase> errorMessage;
    QProperty<Phrase> infoMessage;
    EarningsModel model{app, errorMessage, infoMessage};
};

TEST_F(EarningsTest, OnboardingOpensTheServicesPageForTheChosenCountry)
{
    loadFromService();
    model.selectedConnectCountry = u"GB"_s;
    errorMessage = verbatim(u"An earlier failure"_s);
    model.startOnboarding();
    EXPECT_TRUE(model.connectBusy.value());
    EXPECT_EQ(errorMessage.value(), QString());
    waitUntilIdle();

    EXPECT_EQ(sentCountry(), R"({"country":"GB"})");
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.first().scheme(), u"https"_s);
    EXPECT_EQ(infoMessage.value(), u"Opened Stripe onboarding in browser. Click Refresh Status when done."_s);

    // Without a choice the account is set up in the United States.
    model.selectedConnectCountry = QString();
    model.startOnboarding();
    waitUntilIdle();
    EXPECT_EQ(sentCountry(), R"({"country":"US"})");
}

TEST_F(EarningsTest, ABrowserThatDoesNotOpenIsReportedAndNotCalledOpened)
{
    browser.canOpen = false;
    model.startOnboarding();
    waitUntilIdle();
    EXPECT_THAT(errorMessage.value()().toStdString(), testing::HasSubstr("Could not open the browser"));
    EXPECT_EQ(infoMessage.value(), QString());
}

TEST_F(EarningsTest, ALinkThatLeadsAnywhereButThePayoutHostOverHttpsIsNeverOpened)
{
    const std::string origin = service.url();
    const std::string plain = "http" + origin.substr(origin.find(':'));
    for (const std::string &link : {std::string("https://payouts.elsewhere.example/onboard"), plain + "/payouts/x"}) {
        service.replaceNext(connectRoute, Reply::json(R"({"url": ")" + link + R"("})"));
        model.startOnboarding();
        waitUntilIdle();
        EXPECT_EQ(errorMessage.value(), u"Invalid server URL"_s) << link;
    }
    EXPECT_THAT(browser.opened, testing::IsEmpty());
    EXPECT_EQ(infoMessage.value(), QString());
}

TEST_F(EarningsTest, OneAccountRequestRunsAtATime)
{
    const standin::HeldReply held = service.holdNext(connectRoute);
    model.startOnboarding();
    ASSERT_EVENTUALLY(held.reached());
    model.startOnboarding();
    model.refreshAccount();
    held.release();
    waitUntilIdle();
    EXPECT_EQ(service.requestCount(connectRoute), 1);
    EXPECT_EQ(service.requestCount(refreshRoute), 0);
    EXPECT_EQ(browser.opened.size(), 1);
}

TEST_F(EarningsTest, RefreshReloadsTheEarningsAndKeepsThemWhenItFails)
{
    model.selectedConnectCountry = u"JP"_s;
    model.refreshAccount();
    waitUntilIdle();
    ASSERT_TRUE(model.earnings.value());
    EXPECT_TRUE(model.earnings.value()->ready);
    EXPECT_EQ(service.lastRequest(earningsRoute).query("offset"), "0");
    EXPECT_EQ(infoMessage.value(), u"Payout account status refreshed."_s);
    EXPECT_EQ(model.selectedConnectCountry.value(), u"JP"_s);

    const std::optional<StoryEarnings> before = model.earnings.value();
    infoMessage = Phrase();
    service.replaceNext(refreshRoute, Reply::refusal(503, "The payout provider is not answering."));
    model.refreshAccount();
    waitUntilIdle();
    EXPECT_EQ(errorMessage.value(), u"The payout provider is not answering."_s);
    EXPECT_EQ(model.earnings.value(), before);
    EXPECT_EQ(service.requestCount(earningsRoute), 1);
    EXPECT_EQ(infoMessage.value(), QString());

    service.replaceNext(earningsRoute, Reply::refusal(500, "No statement today."));
    model.refreshAccount();
    waitUntilIdle();
    EXPECT_EQ(errorMessage.value(), u"No statement today."_s);
    EXPECT_EQ(model.earnings.value(), before);
}

TEST(EarningsCountry, TheAccountsCountryWinsElseAnOfferedOneElseTheChoiceStays)
{
    struct Case {
        std::optional<QString> country;
        QStringList countries;
        QString choice, expected;
    };
    const Case cases[] = {
        {{}, {"GB", "SG"}, "SG", "SG"},
        {{}, {"GB", "SG"}, "US", "GB"},
        {"JP", {"GB", "SG"}, "SG", "JP"},
        {"", {"GB"}, "US", "GB"},
        {{}, {}, "FR", "FR"},
    };
    WorkspaceFixture fixture({.signedIn = false});
    QProperty<Phrase> error, info;
    for (const Case &test : cases) {
        EarningsModel model(fixture.app, error, info);
        model.selectedConnectCountry = test.choice;
        model.received({.country = test.country, .countries = test.countries});
        EXPECT_EQ(model.selectedConnectCountry.value(), test.expected) << test.choice.toStdString();
    }
}

TEST(EarningsTexts, AmountsAndLinesFollowTheirRules)
{
    EXPECT_EQ(dollars(1999), u"$19.99"_s);
    EXPECT_EQ(dollars(-150), u"$-1.50"_s);
    EXPECT_EQ(signedDollars(-250), u"-$2.50"_s);
    EXPECT_EQ(signedDollars(0), u"+$0.00"_s);
    // No amount is too large to be written.
    EXPECT_EQ(signedDollars(std::numeric_limits<qint64>::min()), u"-$92233720368547760.00"_s);

    StoryEarnings terms{.creatorBps = 7000, .minimumCents = 1000, .transfersEnabled = true};
    EXPECT_EQ(shareLine(terms), u"Creator share 70% · Auto-payout threshold $10.00"_s);
    terms.transfersEnabled = false;
    terms.creatorBps = 7050;
    EXPECT_EQ(shareLine(terms), u"Creator share 70% · Auto-payout threshold $10.00 (transfers paused)"_s);
    terms.creatorBps = 50;
    EXPECT_TRUE(shareLine(terms).startsWith(u"Creator share 0%"_s));
    interfaceLanguage() = u"zh"_s;
    EXPECT_EQ(shareLine(terms), u"作者分成 0% · 满 $10.00 自动结算打款（当前平台暂停自动打款）"_s);
    interfaceLanguage() = u"en"_s;

    StoryEarnings status{.processingCents = 120, .awaitingProceeds = 3};
    EXPECT_EQ(statusLine(status), u"Awaiting channel settlement: 3 order(s)"_s);
    status.heldCents = 0;
    EXPECT_EQ(statusLine(status), u"Awaiting channel settlement: 3 order(s)"_s);
    status.heldCents = 500;
    EXPECT_EQ(statusLine(status), u"Held: $5.00 · Processing: $1.20"_s);
    EXPECT_EQ(statusLine(StoryEarnings{}), QString());
}

struct EarningsSectionsTest : EarningsTest {
    void open()
    {
        const View sections = column({earningsSummary(&model), transferHistory(&model), salesLedger(&model)});
        window.emplace(scroll(sections.spacing(16).padding(20)), QSize(1000, 760));
    }

    std::optional<WindowDriver> window;
};

TEST_F(EarningsSectionsTest, TheCardOpensOnboardingAndRefreshesTheAccount)
{
    open();
    EXPECT_FALSE(window->shows("Total Earned"));

    // An account that is not set up yet offers its countries.
    model.received({.earnedCents = 987,
        .creatorBps = 7000,
        .minimumCents = 1000,
        .connected = true,
        .transfersEnabled = true,
        .countries = {"US", "GB"}});
    ASSERT_EVENTUALLY(window->shows("Continue Setup ↗"));
    EXPECT_TRUE(window->shows("$9.87"));
    EXPECT_TRUE(window->shows("Incomplete"));
    EXPECT_TRUE(window->find("Payout Country"));
    EXPECT_FALSE(window->shows("Transfer History"));
    EXPECT_FALSE(window->shows("Sales Transaction Ledger"));

    window->click("Continue Setup ↗");
    ASSERT_EVENTUALLY(browser.opened.size() == 1);
    window->click("Refresh");
    ASSERT_EVENTUALLY(window->shows("Manage Payouts ↗"));
    EXPECT_TRUE(window->shows("Ready"));
    EXPECT_FALSE(window->find("Payout Country"));
    EXPECT_TRUE(window->shows("Transfer History"));
    EXPECT_TRUE(window->shows("Sales Transaction Ledger"));
    EXPECT_TRUE(window->shows("+$3.29"));
    EXPECT_EQ(infoMessage.value(), u"Payout account status refreshed."_s);
}

TEST_F(EarningsSectionsTest, TransfersAndSalesShowTheirDetails)
{
    open();
    model.received({
        .transactions = {{.id = "a",
                             .title = "Four rounds",
                             .channel = "stripe",
                             .createdAt = "2026-12-01T10:00:00Z",
                             .reason = "refund",
                             .creatorDelta = -250},
            {.id = "b", .title = "Two rounds", .channel = "stripe", .reason = "sale"}},
        .transfers = {{.id = "t", .status = "paid", .period = "2026-11", .amountCents = 2303, .reversedCents = 1},
            {.id = "u", .status = "pending", .period = "2026-12", .amountCents = 100}},
    });
    ASSERT_EVENTUALLY(window->shows("Transfer History"));
    EXPECT_TRUE(window->shows("Reversed: -$0.01"));
    EXPECT_EQ(window->texts().filter("Reversed").size(), 1);
    EXPECT_TRUE(window->shows("stripe · refund · 2026-12-01"));
    EXPECT_TRUE(window->shows("stripe · sale · "));
    EXPECT_TRUE(window->shows("-$2.50"));
    EXPECT_TRUE(window->shows("+$0.00"));
}

} // namespace
