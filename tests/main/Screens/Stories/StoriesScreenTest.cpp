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

TEST_F(StoriesScreenTest, AnAuthorWithMoreStoriesThanAPageReachesTheRestWithLoadMore)
{
    const StoryRepository stories = app.api.repository.stories();
    QStringList titles;
    for (int index = 1; index <= 25; ++index) {
        StoryDraft draft;
        draft.title = u"Round %1 at Larkspur"_s.arg(index);
        titles.append(await(stories.save(draft, std::nullopt)).title);
    }
    const auto allShown = [&] {
        return std::ranges::all_of(titles, [&](const QString &t) { return window.shows(t); });
    };
    app.section = WorkspaceSection::stories;
    window.click("My Stories");
    ASSERT_EVENTUALLY(window.shows("Load More"));
    EXPECT_FALSE(allShown());

    window.click("Load More");
    ASSERT_EVENTUALLY(allShown());
    // The page after the last is known to be empty: no button asks for it.
    EXPECT_FALSE(window.shows("Load More"));
}

TEST_F(StoriesScreenTest, AStudioOfOnePageOffersNoLoadMore)
{
    StoryDraft draft;
    draft.title = u"Four rounds at Larkspur"_s;
    await(app.api.repository.stories().save(draft, std::nullopt));
    app.section = WorkspaceSection::stories;
    window.click("My Stories");
    ASSERT_EVENTUALLY(window.shows(draft.title));
    EXPECT_FALSE(window.shows("Load More"));
}

} // namespace
