/*
 * Drives the jobs screen by the labels a user sees: the fixture opens the jobs section while it is
 * still empty, and the tests click, fill in fields and wait for text to appear. Results arrive
 * later than the clicks that ask for them, so steps that depend on a result wait for it first.
 * State carries over within a test, which makes the order of steps matter: scoring, for instance,
 * works on the job that was saved and selected just before.
 */
#include "Screens/Jobs/JobsScreen.h"

#include "support/ApplicationFixture.h"
#include "support/FakeDesktop.h"

namespace {

struct JobsScreenTest : testing::Test, ApplicationFixture {
    JobsScreenTest()
    {
        app.section = WorkspaceSection::jobs;
        window.get("No Jobs Found");
    }

    // Collects the addresses that the screen opens, so that the test can compare them without
    // starting a browser.
    FakeLauncher launcher;
};

TEST_F(JobsScreenTest, AParsedJobIsAddedEditedStudiedAndDeleted)
{
    window.click("Add Job");
    // Each line feeds a later check: the company follows "at", "Berlin" follows the location
    // label, and the bare address is what "Link" opens.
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
    // The confirming button has the same label as the one that raised the question, so the wait
    // for the question must come first.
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
    // Opening the chat left the jobs section, so the job is picked again by its title.
    window.click("Designer");
    window.click("Interview Prompt");
    ASSERT_EVENTUALLY(app.section.value() == WorkspaceSection::live);
}

TEST_F(JobsScreenTest, AScoreIsShownWholeOnTheCardAndNotAtAllWhereNoNumberCanStandForIt)
{
    window.click("Add Job");
    window.fill("Paste job URL or JD text…", "Backend Engineer at Lanqiao\nLocation: Berlin");
    window.click("Parse Text");
    ASSERT_EVENTUALLY(window.isEnabled("Save"));
    window.click("Save");
    ASSERT_EVENTUALLY(window.shows("AI Match Scoring") && window.isEnabled("Run AI Score"));

    service.replaceNext("POST /api/jobs/*/score",
        standin::Reply::json(R"({"items": {"skills": {"score": 7.5, "reason": "Go"}}, "total": 82.5})"));
    window.click("Run AI Score");
    ASSERT_EVENTUALLY(window.shows("82.5 / 100") && window.isEnabled("Run AI Score"));
    // One total is shown in two ways: 82.5 as it came beside " / 100", and rounded up to 83 on the
    // card.
    EXPECT_TRUE(window.shows("83 pts") && window.shows("7.5"));

    service.replaceNext("POST /api/jobs/*/score",
        standin::Reply::json(R"({"items": {"skills": {"score": 1e300, "reason": "Go"}}, "total": -1e300})"));
    window.click("Run AI Score");
    // The button is enabled before the run as well, so only the old total's disappearance shows
    // that the new reply was applied.
    ASSERT_EVENTUALLY(!window.shows("82.5 / 100") && window.isEnabled("Run AI Score"));
    EXPECT_TRUE(window.shows("skills"));
    // 1e300 is valid JSON but fits no integer type. The last two texts would betray it printed
    // with an exponent or written out in full.
    EXPECT_FALSE(window.shows(" / 100") || window.shows(" pts") || window.shows("e+300") || window.shows("000000"));
}

} // namespace
