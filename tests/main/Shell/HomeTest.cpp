#include "Shell/ContentArea.h"
#include "support/ApplicationFixture.h"
#include "support/Testing.h"

#include <gtest/gtest.h>

namespace {

struct HomeTest : testing::Test, ApplicationFixture {};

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
