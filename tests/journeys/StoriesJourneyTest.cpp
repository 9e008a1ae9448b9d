// Reading a story in the market, then writing one, sending it for review and taking it back.

#include "Session/Workspace.h"
#include "support/ApplicationFixture.h"

namespace {

// Works the stories section through the application fixture: a story is opened, liked and
// reported, then another is written, submitted and withdrawn. What the window shows is checked
// after each step, and for the report and the withdrawal also that the service got exactly one
// request.
const QString firstStory = u"Three rounds at Tidewell, and all of them about the ledger"_s;
const QString title = u"Four rounds at Larkspur"_s;

struct StoriesJourneyTest : testing::Test, ApplicationFixture {};

TEST_F(StoriesJourneyTest, AReaderReadsLikesAndReportsThenWritesAStory)
{
    app.section = WorkspaceSection::stories;
    window.click(firstStory);
    ASSERT_EVENTUALLY(window.shows("Reflection"));
    window.click("Like (128)");
    // The count is part of the button's label, so the like shows as 128 turning into 129.
    ASSERT_EVENTUALLY(window.shows("Like (129)"));
    window.click("More");
    window.click("Report");
    window.click("Submit Report");
    ASSERT_EVENTUALLY(window.shows("Report submitted. Thank you for helping keep the community safe."));
    EXPECT_EQ(service.requestCount("POST /api/stories/items/*/reports"), 1);

    window.click("My Stories");
    window.click("New Story");
    window.fill("Title", title);
    window.fill("Question 1", "Design a ledger.");
    window.click("Save & Submit");
    ASSERT_EVENTUALLY(window.shows(title) && window.shows("In Review"));

    window.click("Withdraw");
    // The button and the dialog's confirmation are both called "Withdraw", so the dialog must be
    // open before the second click.
    window.get("Withdraw from review?");
    window.click("Withdraw");
    ASSERT_EVENTUALLY(!window.shows("In Review"));
    EXPECT_EQ(service.requestCount("POST /api/stories/studio/*/withdraw"), 1);
}

} // namespace
