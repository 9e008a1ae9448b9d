/*
 * Plays whole interviews through the window, from the sheet that creates one to the review and the
 * cards made from it. Requests run in the background, so after each click the tests wait for a
 * text, or for Complete & Review to become enabled, which they take as the sign that the
 * interviewer's turn is over.
 */
#include "Screens/MockInterviews/MockInterviewsScreen.h"

#include "support/ApplicationFixture.h"

namespace {

constexpr auto answerField = "Type your answer and press Return…";
constexpr auto opening = "Welcome. I am the stand-in's sample interviewer, and I follow a script.";

struct MockInterviewsScreenTest : testing::Test, ApplicationFixture {
    MockInterviewsScreenTest()
    {
        app.section = WorkspaceSection::interviews;
        window.get("No Mock Interviews");
    }

    // Changes the role from the Business Round shown at first to HR Round, the name the list
    // carries later. It returns right after the click on Start, so callers wait for the result
    // themselves.
    void startInterview()
    {
        window.click("New Mock Interview");
        window.click("Business Round");
        window.click("HR Round");
        window.fill("e.g., Senior Backend Engineer", "Staff Engineer");
        window.click("Start");
    }

    /// Holds an interview whose review comes with this score.
    void reviewWithScore(const std::string &score)
    {
        startInterview();
        ASSERT_EVENTUALLY(window.isEnabled("Complete & Review"));
        // The score is pasted in without quotes and so must be a valid JSON number, which lets a
        // test pass 1e300 as it stands.
        service.replaceNext("POST /api/interviews/*/complete",
            standin::Reply::json(
                R"({"id": "any", "status": "completed", "score": )" + score + R"(, "feedback": "Clear answers."})"));
        window.click("Complete & Review");
        ASSERT_EVENTUALLY(window.shows("Interview Review") && window.shows("Clear answers."));
    }
};

TEST_F(MockInterviewsScreenTest, AnInterviewIsHeldReviewedAndTurnedIntoCards)
{
    startInterview();
    ASSERT_EVENTUALLY(window.shows(opening) && window.isEnabled("Complete & Review"));
    EXPECT_FALSE(window.shows("__START__"));
    EXPECT_TRUE(window.shows("General · Friendly"));
    window.screenshot("mock-opened");

    window.fill(answerField, "I led the move to a queue.");
    window.press(Qt::Key_Return);
    ASSERT_EVENTUALLY(window.shows("I led the move to a queue.") && window.isEnabled("Complete & Review"));
    EXPECT_TRUE(window.shows("Thank you, that is clear."));

    window.click("Complete & Review");
    ASSERT_EVENTUALLY(window.shows("Interview Review"));
    EXPECT_TRUE(window.shows("78 / 100"));
    EXPECT_TRUE(window.shows("· 78 pts"));
    EXPECT_FALSE(window.find(answerField));
    window.screenshot("mock-reviewed");

    window.click("Generate Q&A Cards");
    ASSERT_EVENTUALLY(window.shows("Q&A cards generated from this session. Check Library → Q&A Cards."));
    window.click("Close Detail");
    ASSERT_EVENTUALLY(window.shows("HR Round") && !window.shows("Interview Review"));
}

TEST_F(MockInterviewsScreenTest, TheReviewShowsTheScoreWithoutDecimalsAndTheListRoundsHalvesUp)
{
    // A half shows the difference between the two places: the review gives 84, while the list
    // rounds up to 85.
    reviewWithScore("84.5");
    EXPECT_TRUE(window.shows("84 / 100"));
    EXPECT_FALSE(window.shows("85 / 100"));
    EXPECT_TRUE(window.shows("· 85 pts"));
}

TEST_F(MockInterviewsScreenTest, AScoreThatNoNumberCanStandForIsNotShown)
{
    // Valid JSON, but far beyond any integer type. The search for zeros catches the number written
    // out in full.
    reviewWithScore("1e300");
    EXPECT_FALSE(window.shows(" / 100") || window.shows(" pts") || window.shows("000000"));
}

TEST_F(MockInterviewsScreenTest, CreationFinishesAfterTheSheetIsCancelled)
{
    const auto creation = service.holdNext("POST /api/interviews");
    startInterview();
    ASSERT_EVENTUALLY(creation.reached());
    EXPECT_TRUE(window.shows("Starting…"));
    window.click("Cancel");
    ASSERT_EVENTUALLY(!window.shows("Starting…"));
    // Cancelling closes the sheet but does not withdraw the request, so its late answer still
    // opens the new interview.
    creation.release();
    ASSERT_EVENTUALLY(window.shows(opening));
    EXPECT_TRUE(window.shows("HR Round"));
}

} // namespace
