/*
 * Drives the stories section through the application's window: a failed catalogue load must stay
 * on its own tab, and the studio must show the author's stories from a single request. Replies are
 * queued or held before the section is opened, because opening it sends requests.
 */
#include "Data/StoryRepository.h"
#include "Domain/StoryDraft.h"
#include "Session/Workspace.h"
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

TEST_F(StoriesScreenTest, TheStudioAsksOnceForTheAuthorsStoriesAndShowsThemAsSoonAsTheyCome)
{
    const std::string studioRoute = "GET /api/stories/studio";
    const StoryRepository stories = app.api.repository.stories();
    // More than the service gives in one page.
    for (int index = 1; index <= 25; ++index) {
        StoryDraft draft;
        draft.title = u"Round %1 at Larkspur"_s.arg(index);
        await(stories.save(draft, std::nullopt));
    }
    // Counts the titles on screen by their full text, so it follows what the window shows and not
    // what a model holds.
    const auto listed = [&] { return window.texts().filter(QRegularExpression(u"^Round \\d+ at Larkspur$"_s)).size(); };
    const auto firstPage = service.holdNext(studioRoute);
    // Would catch a request for a second page; the count of 1 further down shows that none was
    // sent.
    const auto anyFurther = service.holdNext(studioRoute);
    app.section = WorkspaceSection::stories;
    window.click("My Stories");
    ASSERT_EVENTUALLY(firstPage.reached());
    // Nothing may be listed while the reply is held.
    EXPECT_EQ(listed(), 0);

    firstPage.release();
    ASSERT_EVENTUALLY(listed() > 0 && window.shows("Total Earned"));
    // The service has more than it gave, and no way leads to them.
    EXPECT_LT(listed(), 25);
    EXPECT_EQ(service.requestCount(studioRoute), 1u);
    EXPECT_EQ(service.lastRequest(studioRoute).target, "/api/stories/studio?offset=0");
    EXPECT_FALSE(window.shows("Load More"));
    anyFurther.release();
}

} // namespace
