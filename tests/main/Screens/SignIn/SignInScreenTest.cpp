#include "Screens/SignIn/SignInScreen.h"

#include "Design/DesktopAppearance.h"
#include "Design/Kit.h"
#include "Localisation/DesktopL10n.h"
#include "Platform/Clipboard.h"
#include "support/FakeDesktop.h"
#include "support/TestClock.h"
#include "support/Views.h"
#include "support/WorkspaceFixture.h"

using standin::Reply;

namespace {

const QString emailField = u"name@example.com"_s;
const QString codeField = u"Enter 6-digit code"_s;
constexpr auto redeemRoute = "/api/auth/handoff/redeem";

struct SignInScreenTest : testing::Test, WorkspaceFixture {
    SignInScreenTest() : WorkspaceFixture({.signedIn = false}) {}

    void requestCodeFor(const QString &address)
    {
        window.fill(emailField, address);
        window.click("Continue with Email");
        window.get(codeField);
    }

    /// Lets one redemption happen, and waits until the next is due or the flow has ended.
    void poll()
    {
        ASSERT_EVENTUALLY(clock.hasSleeper(2s));
        clock.advance(2s);
        ASSERT_EVENTUALLY(clock.hasSleeper(2s) || !isWaiting());
    }

    bool isWaiting() const { return window.shows("sign-in in your browser"); }

    TestClock clock;
    FakeLauncher browser;
    WindowDriver window{signInScreen(app), {1180, 760}};
};

TEST_F(SignInScreenTest, SignsInByEmailWithTheKeyboardAlone)
{
    ASSERT_EVENTUALLY(window.hasFocus(emailField));
    window.screenshot("sign-in");
    window.type(" mei@example.com ");
    window.press(Qt::Key_Return);
    ASSERT_EVENTUALLY(window.shows("Verification code sent to your email."));
    EXPECT_THAT(window.texts(), testing::Contains("mei@example.com"));
    window.screenshot("sign-in-code-empty");

    ASSERT_EVENTUALLY(window.hasFocus(codeField));
    window.type(QString::fromStdString(service.codeSentTo("mei@example.com")));
    window.screenshot("sign-in-code");
    window.press(Qt::Key_Return);
    ASSERT_EVENTUALLY(app.session.value());
    EXPECT_EQ(app.session.value()->user.email, "mei@example.com");
}

TEST_F(SignInScreenTest, APhoneCodeCanBeResentAfterAMinute)
{
    window.click("China +86 Phone");
    window.fill("138 0000 0000", "139 1234 5678");
    window.click("Continue with Phone");
    ASSERT_EVENTUALLY(window.shows("Verification SMS sent to your phone."));

    clock.advance(59s);
    EXPECT_FALSE(window.isEnabled("Resend in 1s"));
    clock.advance(1s);
    window.click("Resend code");
    ASSERT_EVENTUALLY(window.shows("Resend in 60s"));

    window.click("Change phone");
    EXPECT_TRUE(window.shows("139 1234 5678"));
    EXPECT_FALSE(window.shows("Verification SMS sent"));
}

TEST_F(SignInScreenTest, TheCodeFieldTakesSixDigitsAndNeedsFour)
{
    requestCodeFor("mei@example.com");
    window.fill(codeField, "12a3");
    EXPECT_FALSE(window.isEnabled("Verify & Sign In"));
    window.type("4");
    EXPECT_TRUE(window.isEnabled("Verify & Sign In"));
    window.fill(codeField, "1 2 3 4 5 6 7 8");
    EXPECT_THAT(window.texts(), testing::Contains("123456"));
    window.fill(codeField, u"１２a三4 567"_s); // numerals of every script count, not only digits
    EXPECT_THAT(window.texts(), testing::Contains(u"１２三456"_s));
}

TEST_F(SignInScreenTest, AFailureIsExplainedAndKeepsWhatWasTyped)
{
    window.click("Continue with Email");
    ASSERT_EVENTUALLY(window.shows("Please enter a valid email address."));
    window.fill(emailField, "mei@example.com");
    EXPECT_FALSE(window.shows("Please enter a valid email address."));

    service.replaceNext("", Reply::refusal(503, "Down for maintenance."));
    window.click("Continue with Email");
    ASSERT_EVENTUALLY(window.shows("Down for maintenance."));
    ASSERT_EVENTUALLY(window.hasFocus(emailField));
    window.press(Qt::Key_Return);

    window.fill(codeField, "0000");
    service.replaceNext("", Reply::refusal(400, "That code is wrong."));
    window.click("Verify & Sign In");
    ASSERT_EVENTUALLY(window.shows("That code is wrong."));
    EXPECT_THAT(window.texts(), testing::Contains("0000"));
}

TEST_F(SignInScreenTest, ACodeIsRequestedOnceAndForTheRegionThatWasChosenThen)
{
    const standin::HeldReply reply = service.holdNext("");
    window.fill(emailField, "mei@example.com");
    window.click("Continue with Email");
    window.press(Qt::Key_Return);
    EXPECT_FALSE(window.isEnabled("Processing…"));
    EXPECT_FALSE(window.isEnabled("Continue with Google"));
    window.click("China +86 Phone");
    reply.release();
    ASSERT_EVENTUALLY(window.shows("Change email"));
    EXPECT_EQ(service.requestCount(), 1u);
}

TEST_F(SignInScreenTest, SignsInThroughTheBrowserAndComesToTheFront)
{
    bool isInFront = false;
    app.showHome = [&] { isInFront = true; };
    window.click("Continue with Apple");
    window.click("Reopen Browser");
    window.screenshot("sign-in-waiting");
    ASSERT_EQ(browser.opened.size(), 2);
    EXPECT_EQ(browser.opened[0], browser.opened[1]);
    EXPECT_TRUE(browser.opened[0].query().endsWith("provider=apple"));
    EXPECT_FALSE(window.isEnabled("Continue with Email"));

    poll();
    service.completeBrowserSignIn("mei@example.com");
    poll();
    ASSERT_EVENTUALLY(app.session.value() && isInFront);
}

TEST_F(SignInScreenTest, PollingOutlastsFourFailuresInARowButNotFive)
{
    window.click("Continue with Google");
    for (const int status : {408, 429, 500, 503, 409, 503, 503, 503, 503}) {
        service.replaceNext(redeemRoute, Reply::refusal(status, "Not now."));
        poll();
        ASSERT_TRUE(isWaiting()) << status;
    }
    service.replaceNext(redeemRoute, Reply::refusal(503, "Still down."));
    poll();
    EXPECT_TRUE(window.shows("Still down."));
}

TEST_F(SignInScreenTest, PollingEndsAtARefusalOrAfterFiveMinutes)
{
    window.click("Continue with Google");
    service.replaceNext(redeemRoute, Reply::refusal(404, "Unknown hand-off."));
    poll();
    EXPECT_TRUE(window.shows("Unknown hand-off."));

    window.click("Continue with Google");
    for (int polls = 0; polls < 149; ++polls)
        poll();
    EXPECT_TRUE(isWaiting());
    poll();
    EXPECT_TRUE(window.shows("Browser sign-in timed out. Please try again."));
    EXPECT_TRUE(window.isEnabled("Continue with Google"));
}

TEST_F(SignInScreenTest, CancellingStopsThePollingButLosesNoSessionThatIsOnItsWay)
{
    window.click("Continue with Google");
    ASSERT_EVENTUALLY(clock.hasSleeper(2s));
    window.click("Cancel");
    EXPECT_FALSE(clock.hasSleeper(2s));

    window.click("Continue with Google");
    ASSERT_EVENTUALLY(clock.hasSleeper(2s));
    service.completeBrowserSignIn("mei@example.com");
    const standin::HeldReply session = service.holdNext(redeemRoute);
    clock.advance(2s);
    ASSERT_EVENTUALLY(session.reached());
    window.click("Cancel");
    EXPECT_FALSE(isWaiting());
    session.release();
    ASSERT_EVENTUALLY(app.session.value());
}

TEST_F(SignInScreenTest, WithoutABrowserTheLinkCanBeCopiedAndStillSignsIn)
{
    browser.canOpen = false;
    window.click("Continue with Google");
    window.click("Copy Link");
    EXPECT_TRUE(window.shows("Could not open your browser automatically."));
    EXPECT_EQ(QUrl(clipboardText()).path(), "/login/connect");
    service.completeBrowserSignIn("mei@example.com");
    poll();
    ASSERT_EVENTUALLY(app.session.value());
}

TEST_F(SignInScreenTest, SaysThatTheSessionHasExpired)
{
    signIn(service.account);
    service.endSessions();
    app.startRefresh();
    ASSERT_EVENTUALLY(window.shows("Your session expired. Please sign in again."));
    window.resize({980, 632});
    window.screenshot("sign-in-expired");
}

TEST(SignInScreenCertificates, EachRefusedCertificateIsExplainedForWhatItIs)
{
    using enum standin::ServerCertificate;
    const std::pair<standin::ServerCertificate, QString> cases[]{
        {unknownAuthority, u"not signed by an authority that this computer trusts"_s},
        {expired, u"has expired or is not valid yet. Check this computer’s date and time."_s},
        {otherHost, u"is for another address"_s},
    };
    for (const auto &[presented, explanation] : cases) {
        WorkspaceFixture fixture({.signedIn = false, .service = {.certificate = presented}});
        WindowDriver window{signInScreen(fixture.app), {1180, 760}};
        window.fill(emailField, "mei@example.com");
        window.click("Continue with Email");
        ASSERT_EVENTUALLY(window.shows(explanation)) << window.texts().join("|").toStdString();
        EXPECT_EQ(fixture.service.requestCount(), 0u);
        if (presented == expired)
            window.screenshot("sign-in-expired-certificate");
    }
}

TEST_F(SignInScreenTest, OffersLanguageAppearanceAndTheLegalPages)
{
    window.click("Terms");
    window.click("Privacy Policy");
    EXPECT_THAT(
        browser.opened, testing::ElementsAre(configuration().webPage("/terms"), configuration().webPage("/privacy")));

    window.click("Toggle Light / Dark Mode");
    EXPECT_EQ(settings().value("quorvanta.theme").string(), "dark");

    DesktopL10n::install();
    window.click("Language");
    window.click("简体中文");
    EXPECT_TRUE(window.shows("欢迎使用 Quorvanta"));
    DesktopAppearance::apply("dark");
    window.screenshot("sign-in-zh");
}

TEST_F(SignInScreenTest, TheSheetHasNoHeroAndCanBeCancelled)
{
    app.showLogin = true;
    WindowDriver host(ui::label("Behind").fill().sheet(app.showLogin, signInSheet(app)));
    host.get("Continue with Email");
    host.screenshot("sign-in-sheet");
    EXPECT_FALSE(host.shows("QUORVANTA"));
    host.click("Cancel");
    EXPECT_FALSE(app.showLogin);
}

/// Whether the whole of it can be seen, rather than lying below the fold of its scroll area.
bool isInSight(const QWidget &widget)
{
    return widget.visibleRegion().boundingRect() == widget.rect();
}

TEST_F(SignInScreenTest, TheSheetIsAsTallAsItsFormWithinTheWindow)
{
    app.showLogin = true;
    WindowDriver host(ui::label("Behind").fill().sheet(app.showLogin, signInSheet(app)), {1180, 760});
    for (const char *end : {"Terms", "Privacy Policy", "Cancel"})
        EXPECT_TRUE(isInSight(host.get(end))) << end;
    host.screenshot("sign-in-sheet-tall");

    // A window too low for the form scrolls it.
    host.resize({900, 480});
    EXPECT_FALSE(isInSight(host.get("Cancel")));
    host.click("Cancel");
    EXPECT_FALSE(app.showLogin);
}

struct KeyringNoticeTest : testing::Test, WorkspaceFixture {
    KeyringNoticeTest() : WorkspaceFixture({.signedIn = false}) {}

    MemorySecretStore keyring;
};

TEST_F(KeyringNoticeTest, WithoutAKeyringTheSignInSaysThatTheSessionWillNotBeKept)
{
    const QString notice = u"This desktop has no keyring: you will be asked to sign in again next time."_s;
    for (const bool available : {false, true}) {
        keyring.isAvailable = available;
        restart();
        WindowDriver window{signInScreen(app), {1180, 760}};
        EXPECT_EQ(window.shows(notice), !available) << available;
        if (!available) {
            app.showLogin = true;
            WindowDriver sheet(ui::label("Behind").fill().sheet(app.showLogin, signInSheet(app)), {1180, 760});
            EXPECT_TRUE(sheet.shows(notice));
            window.screenshot("sign-in-without-keyring");
        }
    }
}

} // namespace
