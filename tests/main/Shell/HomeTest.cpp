#include "Shell/ContentArea.h"
#include "support/ApplicationFixture.h"
#include "support/FakeDesktop.h"
#include "support/Testing.h"

#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

struct HomeTest : testing::Test, ApplicationFixture {
    QWidget *composer() const { return controller.mainWindow().findChild<QTextEdit *>(); }
    int rightEdgeOf(const QWidget *widget) const
    {
        return widget->mapTo(widget->window(), widget->rect().topRight()).x();
    }
};

TEST(ContentArea, TheChatColumnStaysBetweenItsLimits)
{
    const QList<std::pair<int, int>> widths{{700, 320}, {800, 352}, {959, 422}, {1000, 440}, {1200, 460}};
    for (const auto &[area, column] : widths)
        EXPECT_EQ(chatColumnWidth(area), column) << area;
}

TEST_F(HomeTest, TheSplashShowsNothingOfTheWorkspace)
{
    EXPECT_TRUE(window.shows("Recent Chats"));
    app.booting = true;
    EXPECT_EQ(window.texts(), QStringList());
}

TEST_F(HomeTest, NothingOfOneAccountShowsToTheNext)
{
    window.click("Search Chats");
    window.fill("Search chats…", "my salary");
    // Without a turn of the event loop in between, the sign-in screen never gets to show.
    signIn(service.signIn("other@example.com"));
    EXPECT_TRUE(window.shows("Recent Chats"));
    EXPECT_FALSE(window.shows("my salary"));

    app.logout();
    EXPECT_FALSE(window.shows("Recent Chats"));
}

TEST_F(HomeTest, TheChatOutlivesOtherSectionsAndMakesRoomForThePanel)
{
    composer()->setFocus();
    window.type("half a thought");
    window.click("Target Jobs");
    EXPECT_FALSE(window.shows("half a thought"));
    app.section = WorkspaceSection::chat;
    EXPECT_TRUE(window.shows("half a thought"));

    app.rightPanelOpen = true;
    for (const int width : {1400, 980}) {
        window.resize({width, 660});
        const int chatEnd = 234 + chatColumnWidth(width - 234 - 8);
        ASSERT_EVENTUALLY(rightEdgeOf(composer()) < chatEnd && rightEdgeOf(composer()) > chatEnd - 60) << width;
    }

    app.rightPanelExpanded = true;
    EXPECT_FALSE(window.shows("half a thought"));
    app.rightPanelExpanded = false;
    EXPECT_TRUE(window.shows("half a thought"));
}

TEST_F(HomeTest, AsksToSignInWithASheet)
{
    app.showLogin = true;
    EXPECT_TRUE(window.shows("Continue with Email"));
    window.press(Qt::Key_Escape);
    EXPECT_FALSE(app.showLogin);
}

TEST_F(HomeTest, SigningOutClosesTheSignInSheetAndEndsItsBrowserSignIn)
{
    const FakeLauncher browser;
    const auto forms = [this] { return window.texts().count(u"Continue with Email"_s); };
    app.showLogin = true;
    window.click("Continue with Google");
    ASSERT_EVENTUALLY(window.shows("sign-in in your browser"));

    app.logout();
    EXPECT_FALSE(window.shows("sign-in in your browser"));
    EXPECT_EQ(forms(), 1);

    // Signed out, an interview asks for the sheet over the sign-in screen; a sign-out then closes it as well.
    app.start();
    EXPECT_EQ(forms(), 2);
    app.logout();
    EXPECT_EQ(forms(), 1);
}

TEST_F(HomeTest, CollapsingTheSidebarLeavesNoStrip)
{
    app.section = WorkspaceSection::tools;
    const int besideSidebar = window.boundsOf("Career Tools").left();
    window.click("Hide Sidebar (Ctrl+\\)");
    EXPECT_FALSE(window.shows("Recent Chats"));
    EXPECT_EQ(window.boundsOf("Show Sidebar (Ctrl+\\)").left(), besideSidebar - 234);

    window.click("Show Sidebar (Ctrl+\\)");
    EXPECT_EQ(window.boundsOf("Career Tools").left(), besideSidebar);
}

} // namespace
