/*
 * Tests what the main window shows as the session, the section and the panels change. `HomeTest`
 * is both the test and a running application: a test sets the state in `app` or acts through
 * `window`, then reads the shown texts back. Plain checks right after a change demand that the
 * window has already followed; `ASSERT_EVENTUALLY` is for what may come later, such as the
 * service's replies.
 */
#include "Session/Workspace.h"
#include "Shell/ContentArea.h"
#include "support/ApplicationFixture.h"
#include "support/FakeDesktop.h"
#include "support/Testing.h"

#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

struct HomeTest : testing::Test, ApplicationFixture {
    // The first text edit found under the main window, so the chat has to be built when this is
    // called.
    QWidget *composer() const { return controller.mainWindow().findChild<QTextEdit *>(); }
    // In the window's coordinates. `topRight` is the last pixel inside the widget, one less than
    // left plus width.
    int rightEdgeOf(const QWidget *widget) const
    {
        return widget->mapTo(widget->window(), widget->rect().topRight()).x();
    }
};

TEST(ContentArea, TheChatColumnStaysBetweenItsLimits)
{
    // The values fit 44 percent of the area, rounded and held between 320 and 460: 959 gives
    // 421.96 and so 422, 700 would give 308 and is raised to 320, 1200 would give 528 and is cut
    // to 460.
    const QList<std::pair<int, int>> widths{{700, 320}, {800, 352}, {959, 422}, {1000, 440}, {1200, 460}};
    for (const auto &[area, column] : widths)
        EXPECT_EQ(chatColumnWidth(area), column) << area;
}

TEST_F(HomeTest, AFailedLoadIsToldByItsBannerAndNotAsAnEmptyList)
{
    struct Case {
        WorkspaceSection section;
        std::string route;
        QString empty;
        LibraryDocsSubTab docs = LibraryDocsSubTab::knowledge;
        QString tab = {};
        LibraryTab library = LibraryTab::documents;
    };
    const Case cases[] = {
        {WorkspaceSection::jobs, "GET /api/jobs", "No Jobs Found"},
        {WorkspaceSection::resumes, "GET /api/resumes", "No Resumes"},
        {WorkspaceSection::interviews, "GET /api/interviews", "No Mock Interviews"},
        {WorkspaceSection::tools, "GET /api/offers", "No Offers Yet"},
        {WorkspaceSection::tools, "GET /api/answers", "No Saved Answers", {}, "Answers"},
        {WorkspaceSection::library, "GET /api/documents", "No Uploaded Files", LibraryDocsSubTab::files},
        {WorkspaceSection::library, "GET /api/knowledge", "Empty Folder"},
        {WorkspaceSection::library, "GET /api/interview-recordings", "No Recordings", {}, {}, LibraryTab::recordings},
        {WorkspaceSection::library, "GET /api/question-cards", "No Q&A Cards", {}, {}, LibraryTab::cards},
        {WorkspaceSection::stories, "GET /api/stories/studio", "No Drafts Yet", {}, "My Stories"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.route);
        // Each is first seen as it is, empty.
        app.section = WorkspaceSection::chat;
        window.get("Recent Chats");
        app.libraryTab = each.library;
        app.libraryDocsSubTab = each.docs;
        app.section = each.section;
        if (!each.tab.isEmpty())
            window.click(each.tab);
        window.get(each.empty);

        // Stays in force until `stopSteering` at the end of the round, without which the next case
        // could meet a refusal on its first, empty visit.
        service.replaceAlways(each.route, standin::Reply::refusal(503, "Resting for a moment."));
        // Left and come back to, so that it loads anew.
        app.section = WorkspaceSection::chat;
        // The old screen has to be gone, or its empty text could still be found after the return.
        ASSERT_EVENTUALLY(!window.shows(each.empty));
        app.section = each.section;
        if (!each.tab.isEmpty())
            window.click(each.tab);
        ASSERT_EVENTUALLY(window.shows("Resting for a moment."));
        // Checked after the banner has come, when the load is known to have failed and not merely
        // to be under way.
        EXPECT_FALSE(window.shows(each.empty));
        service.stopSteering();
    }
}

TEST_F(HomeTest, TheSplashShowsNothingOfTheWorkspace)
{
    EXPECT_TRUE(window.shows("Recent Chats"));
    app.booting = true;
    EXPECT_EQ(window.texts(), QStringList());
}

TEST_F(HomeTest, TheSplashComesOnlyWhenTheSessionIsSlowToBeKnown)
{
    app.booting = true;
    // Not there at once, only after a delay, so that a quick start does not flash it.
    EXPECT_EQ(window.find("Loading"), nullptr);
    ASSERT_EVENTUALLY(window.find("Loading") != nullptr);
    app.booting = false;
    EXPECT_TRUE(window.shows("Recent Chats"));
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
    // Typing goes to whatever has the focus.
    composer()->setFocus();
    window.type("half a thought");
    window.click("Target Jobs");
    EXPECT_FALSE(window.shows("half a thought"));
    app.section = WorkspaceSection::chat;
    EXPECT_TRUE(window.shows("half a thought"));

    app.rightPanelOpen = true;
    for (const int width : {1400, 980}) {
        window.resize({width, 660});
        // 234 is the sidebar's width, as the collapsing test below also has it. At 1400 the chat
        // gets an area of 1158 and a column of 460, so it ends at 694; at 980 it gets 738 and 325
        // and ends at 559.
        const int chatEnd = 234 + chatColumnWidth(width - 234 - 8);
        // The lower bound matters too: a composer that stayed narrow would end well short of the
        // column.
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
    // Counted, because the sign-in screen and the sheet both carry this button: one means the
    // screen alone, two means the sheet lies over it.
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
    // The button begins exactly a sidebar's width to the left of where the title stood, so nothing
    // of the sidebar is left between it and the window's edge.
    EXPECT_EQ(window.boundsOf("Show Sidebar (Ctrl+\\)").left(), besideSidebar - 234);

    window.click("Show Sidebar (Ctrl+\\)");
    EXPECT_EQ(window.boundsOf("Career Tools").left(), besideSidebar);
}

} // namespace
