#include "Screens/Jobs/JobsScreen.h"
#include "Screens/JobMarket/JobMarketPane.h"

#include "Design/Engine/Element.h"
#include "support/ApplicationFixture.h"
#include "support/FakeDesktop.h"

namespace {

struct JobsScreenTest : testing::Test, ApplicationFixture {
    JobsScreenTest()
    {
        app.section = WorkspaceSection::jobs;
        window.get("No Jobs Found");
    }

    FakeLauncher launcher;
};

TEST_F(JobsScreenTest, AParsedJobIsAddedEditedStudiedAndDeleted)
{
    window.click("Add Job");
    window.fill(
        "Paste job URL or JD text…", "Backend Engineer at Lanqiao\nLocation: Berlin\nhttps://lanqiao.example/1");
    window.click("Parse Text");
    ASSERT_EVENTUALLY(window.shows("Lanqiao") && window.isEnabled("Save"));
    window.screenshot("jobs-parsed");
    window.click("Save");

    // The new job is first and selected.
    ASSERT_EVENTUALLY(window.shows("AI Match Scoring") && !window.find("Paste job URL or JD text…"));
    EXPECT_TRUE(window.shows("Berlin"));
    window.click("Link");
    ASSERT_EVENTUALLY(!launcher.opened.isEmpty());
    EXPECT_EQ(launcher.opened.first().toString(), "https://lanqiao.example/1");

    window.click("Run AI Score");
    ASSERT_EVENTUALLY(window.shows(" / 100") && window.isEnabled("Run AI Score"));

    window.click("Capabilities");
    window.click("Generate Capabilities");
    ASSERT_EVENTUALLY(window.find("Study"));
    window.click("Study");
    ASSERT_EVENTUALLY(window.shows("Study Flashcards"));
    window.click("Close");
    ASSERT_EVENTUALLY(!window.shows("Study Flashcards"));

    window.click("Study Guide");
    window.click("Generate Study Guide");
    ASSERT_EVENTUALLY(window.isEnabled("Generate Study Guide") && !window.shows("No Study Guide Yet"));

    window.click("Edit");
    window.fill("Job Title *", "Staff Engineer");
    window.click("Save");
    ASSERT_EVENTUALLY(window.shows("Staff Engineer") && !window.find("Job Title *"));

    window.click("Delete");
    ASSERT_EVENTUALLY(window.shows("Delete this job?"));
    EXPECT_TRUE(window.shows("This will permanently delete \"Lanqiao · Staff Engineer\" and its scores."));
    window.click("Delete");
    ASSERT_EVENTUALLY(window.shows("No Jobs Found"));
}

TEST_F(JobsScreenTest, TheJobIsHandedToTheLiveInterviewAndTheChat)
{
    window.click("Add Job");
    window.fill("Job Title *", "Designer");
    window.fill("Company *", "Acme");
    window.click("Save");
    ASSERT_EVENTUALLY(window.shows("Interview Prompt"));
    window.click("AI Copilot");
    ASSERT_EVENTUALLY(window.shows("Analyze key interview topics for Acme - Designer based on my resume."));
    EXPECT_EQ(app.section.value(), WorkspaceSection::chat);

    app.section = WorkspaceSection::jobs;
    window.click("Designer");
    window.click("Interview Prompt");
    ASSERT_EVENTUALLY(app.section.value() == WorkspaceSection::live);
}

struct JobMarketScreenTest : testing::Test, WorkspaceFixture {
    WindowDriver window{jobMarketPane(app), {1100, 720}};
    FakeLauncher launcher;
};

TEST_F(JobMarketScreenTest, APostingIsFoundCollectedAndLeadsToMyJobs)
{
    ASSERT_EVENTUALLY(window.shows("Load More"));
    window.click("Load More");
    ASSERT_EVENTUALLY(window.isEnabled("Load More"));
    window.fill("Search open jobs…", "data engineer · growth");
    window.press(Qt::Key_Return);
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
    EXPECT_LT(window.boundsOf("City").top(), search.bottom());

    window.fill("Search open jobs…", "data engineer · growth");
    window.press(Qt::Key_Return);
    ASSERT_EVENTUALLY(!window.shows("Load More") && window.shows("Data Engineer · Growth"));
    window.click("Data Engineer · Growth");
    ASSERT_EVENTUALLY(window.shows("Collect Job"));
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
    service.replaceNext("GET /api/job-market/jobs", standin::Reply::refusal(503, "Postings are resting."));
    window.click("Clear Search");
    ASSERT_EVENTUALLY(window.shows("Postings are resting."));
    EXPECT_FALSE(window.shows("No Matching Jobs"));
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
    while (box && !box->parentWidget()->isAncestorOf(menu))
        box = box->parentWidget();
    ASSERT_TRUE(box);
    while (menu->parentWidget() != box->parentWidget())
        menu = menu->parentWidget();
    const auto heightOf = [](const QWidget *widget) {
        return dynamic_cast<const ui::Element &>(*widget).surfaceRect().height();
    };
    EXPECT_EQ(heightOf(box), heightOf(menu));
    EXPECT_EQ(heightOf(box), heightOf(&window.get("Remote")));
}

} // namespace
