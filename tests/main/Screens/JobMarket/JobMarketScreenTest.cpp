#include "Screens/JobMarket/JobMarketPane.h"

#include "Design/Engine/Element.h"
#include "support/FakeDesktop.h"
#include "support/Views.h"
#include "support/WorkspaceFixture.h"

namespace {

struct JobMarketScreenTest : testing::Test, WorkspaceFixture {
    // Must stay above the window, whose initializer already uses it: members are built in the
    // order of their declaration.
    QProperty<int> refreshTrigger;
    WindowDriver window{hostedJobMarket(app, refreshTrigger).content, {1100, 720}};
    FakeLauncher launcher;
};

TEST_F(JobMarketScreenTest, APostingIsFoundCollectedAndLeadsToMyJobs)
{
    ASSERT_EVENTUALLY(window.shows("Load More"));
    window.click("Load More");
    // The further page has to be in before the search starts, and the button being enabled again
    // is the sign of that.
    ASSERT_EVENTUALLY(window.isEnabled("Load More"));
    window.fill("Search open jobs…", "data engineer · growth");
    window.press(Qt::Key_Return);
    // The list still shows the old postings until the reply arrives, so the wait is for them to
    // go. The click below would otherwise act on the earlier list.
    ASSERT_EVENTUALLY(!window.shows("Load More") && !window.shows("Backend Engineer"));
    window.click("Data Engineer · Growth");
    ASSERT_EVENTUALLY(window.shows("Collect Job") && window.shows("Build the streaming pipelines"));
    window.screenshot("market-detail");
    window.click("Apply Link");
    ASSERT_EVENTUALLY(!launcher.opened.isEmpty());
    EXPECT_EQ(launcher.opened.first().scheme(), "https");

    window.click("Collect Job");
    ASSERT_EVENTUALLY(window.shows("Collected") && window.shows("Saved"));
    window.click("Open My Jobs");
    EXPECT_EQ(app.section.value(), WorkspaceSection::jobs);

    window.click("Close Detail");
    window.click("Clear Search");
    ASSERT_EVENTUALLY(window.shows("Load More"));
}

TEST_F(JobMarketScreenTest, BesideAPostingTheMenusTakeARowOfTheirOwnWithoutTheRemoteToggle)
{
    ASSERT_EVENTUALLY(window.shows("Load More") && window.find("Remote"));
    const QRect search = window.boundsOf("Search open jobs…");
    // A top edge above the search box's bottom edge means that the menu shares its row.
    EXPECT_LT(window.boundsOf("City").top(), search.bottom());

    window.fill("Search open jobs…", "data engineer · growth");
    window.press(Qt::Key_Return);
    ASSERT_EVENTUALLY(!window.shows("Load More") && window.shows("Data Engineer · Growth"));
    window.click("Data Engineer · Growth");
    ASSERT_EVENTUALLY(window.shows("Collect Job"));
    // With a detail open the menus begin below the search box, so they have a row of their own.
    EXPECT_GT(window.boundsOf("City").top(), window.boundsOf("Search open jobs…").bottom());
    EXPECT_GT(window.boundsOf("Company").top(), window.boundsOf("Search open jobs…").bottom());
    EXPECT_FALSE(window.find("Remote"));

    window.click("Close Detail");
    ASSERT_EVENTUALLY(window.find("Remote"));
}

TEST_F(JobMarketScreenTest, AFailedLoadIsToldByItsBannerRatherThanAsASearchThatMatchedNothing)
{
    ASSERT_EVENTUALLY(window.shows("Load More"));
    window.fill("Search open jobs…", "zzz");
    window.press(Qt::Key_Return);
    ASSERT_EVENTUALLY(window.shows("No Matching Jobs"));
    // Queued before the click, because clearing the search sends the request that is to fail.
    service.replaceNext("GET /api/job-market/jobs", standin::Reply::refusal(503, "Postings are resting."));
    window.click("Clear Search");
    ASSERT_EVENTUALLY(window.shows("Postings are resting."));
    EXPECT_FALSE(window.shows("No Matching Jobs"));
    // The same search now succeeds, so the banner has to give way to the message for an empty
    // result.
    window.fill("Search open jobs…", "zzz");
    window.press(Qt::Key_Return);
    ASSERT_EVENTUALLY(window.shows("No Matching Jobs") && !window.shows("Postings are resting."));
}

TEST_F(JobMarketScreenTest, TheSearchBoxIsAsHighAsTheFilterMenusBesideIt)
{
    const QWidget &field = window.get("Search open jobs…");
    ASSERT_EVENTUALLY(window.find("City"));
    // The box around the field and the menu are children of the same row.
    const QWidget *box = &field;
    const QWidget *menu = &window.get("City");
    // Climbs from the field until the parent also contains the menu. The widget reached is the
    // outermost one that belongs to the search box alone.
    while (box && !box->parentWidget()->isAncestorOf(menu))
        box = box->parentWidget();
    ASSERT_TRUE(box);
    // Climbs from the menu to the same parent, so that two siblings are compared and not a label
    // with a box.
    while (menu->parentWidget() != box->parentWidget())
        menu = menu->parentWidget();
    // Compares the surfaces, not the widgets' own rectangles. The cast to a reference throws if a
    // widget is not an Element.
    const auto heightOf = [](const QWidget *widget) {
        return dynamic_cast<const ui::Element &>(*widget).surfaceRect().height();
    };
    EXPECT_EQ(heightOf(box), heightOf(menu));
    EXPECT_EQ(heightOf(box), heightOf(&window.get("Remote")));
}

} // namespace
