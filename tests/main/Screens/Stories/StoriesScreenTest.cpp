#include "support/ApplicationFixture.h"

namespace {

struct StoriesScreenTest : testing::Test, ApplicationFixture {};

TEST_F(StoriesScreenTest, AFailedLoadOfTheStoriesIsToldOnTheirTabAlone)
{
    service.replaceNext("GET /api/stories/catalog", standin::Reply::refusal(503, "Stories are resting."));
    app.section = WorkspaceSection::stories;
    ASSERT_EVENTUALLY(window.shows("Stories are resting."));
    // The list is empty because it failed, not because nothing matched.
    EXPECT_FALSE(window.shows("No Stories Found"));
    window.click("My Stories");
    ASSERT_EVENTUALLY(window.shows("My Drafts & Published Stories"));
    EXPECT_FALSE(window.shows("Stories are resting."));
}

} // namespace
