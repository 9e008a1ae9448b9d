/*
 * Tests the model behind the stories section: the paged market list, the reader, likes and
 * ratings, the author's studio and the hand-over of a draft request. The fixture brings a model to
 * a loaded market or studio, and the tests then act on it and compare its state with the requests
 * the service received. Much of this concerns timing, so replies are held and released by hand,
 * and review polling runs on a test clock instead of real time.
 */
#include "Screens/Stories/StoriesModel.h"

#include "Data/StoryRepository.h"
#include "Domain/StoryFilter.h"
#include "Session/Workspace.h"
#include "support/TestClock.h"
#include "support/WorkspaceFixture.h"

using standin::Reply;

namespace {

constexpr auto catalogRoute = "GET /api/stories/catalog";
constexpr auto readRoute = "GET /api/stories/items/*/read";
constexpr auto statusRoute = "GET /api/stories/studio/*/status";

struct StoriesModelTest : testing::Test, WorkspaceFixture {
    // Waits for stories as well as for the end of loading, so a catalogue that stays empty fails
    // here and not later on.
    std::shared_ptr<StoriesModel> opened()
    {
        auto model = std::make_shared<StoriesModel>(app);
        EXPECT_TRUE(waitUntil([&] { return !model->market.loading.value() && !model->market.isEmpty(); }));
        return model;
    }

    // Earnings apply after the author's own stories, so once they are in, the drafts can be read
    // too.
    std::shared_ptr<StoriesModel> inStudio()
    {
        auto model = opened();
        model->chooseTab(StoriesTab::studio);
        EXPECT_TRUE(waitUntil([&] { return model->creatorEarnings.earnings.value().has_value(); }));
        return model;
    }

    /// Writes a story of the user's own and sends it for review.
    InterviewStory submitOwnStory()
    {
        const StoryRepository stories = app.api.repository.stories();
        StoryDraft draft;
        draft.title = u"Four rounds at Larkspur"_s;
        // Saving without an id creates the story, and the edit token that comes back goes into the
        // submission.
        const InterviewStory saved = await(stories.save(draft, std::nullopt));
        return await(stories.submit(saved.id, {.editToken = *saved.editToken, .rightsConfirmed = true}));
    }

    QStringList titles(const StoriesModel &model) const
    {
        QStringList found;
        for (const InterviewStory &story : model.market.items().value())
            found.append(story.title);
        return found;
    }

    std::string lastQuery(std::string_view route) const { return service.lastRequest(route).target; }
};

TEST_F(StoriesModelTest, LoadMoreGoesOnToTheTotalWithTheSearchThatWasSubmitted)
{
    const auto model = opened();
    const qint64 total = model->marketTotal();
    ASSERT_GT(total, model->market.items().value().size());

    // Typed, never submitted: the next page belongs to the list shown.
    modify(model->filter, [](StoryFilter &filter) { filter.q = u"Tidewell"_s; });
    model->loadMoreStories();
    ASSERT_TRUE(waitUntil([&] { return !model->market.loadingMore.value(); }));
    EXPECT_THAT(lastQuery(catalogRoute), testing::Not(testing::HasSubstr("q=")));
    // Six stories are shown from the first page, so the next is asked for from 6.
    EXPECT_THAT(lastQuery(catalogRoute), testing::HasSubstr("offset=6"));

    while (model->market.hasMore()) {
        model->loadMoreStories();
        ASSERT_TRUE(waitUntil([&] { return !model->market.loadingMore.value(); }));
    }
    EXPECT_EQ(model->market.items().value().size(), total);
}

TEST_F(StoriesModelTest, TheNextPageStartsAfterTheStoriesShownWhateverAPageSaysOfItself)
{
    // A first page that is really the one from 3 and says so: the next starts after the 6 shown, not at 9.
    service.replaceNext(catalogRoute, service.call(service.account, "GET", "/api/stories/catalog?offset=3"));
    const auto model = opened();
    ASSERT_EQ(model->market.items().value().size(), 6);
    model->loadMoreStories();
    ASSERT_TRUE(waitUntil([&] { return !model->market.loadingMore.value(); }));
    EXPECT_THAT(lastQuery(catalogRoute), testing::HasSubstr("offset=6"));
    // The stories from 6 to 8 came again and are listed once: those from 3 on are.
    EXPECT_EQ(model->market.items().value().size(), std::min<qint64>(model->marketTotal(), 12) - 3);
}

TEST_F(StoriesModelTest, AnOlderListArrivingLateIsDropped)
{
    const auto model = opened();
    const standin::HeldReply slow = service.holdNext(catalogRoute);
    modify(model->filter, [](StoryFilter &filter) { filter.sort = u"top"_s; });
    model->reloadMarket();
    // The hold must be taken by the list sorted by top before the search is sent, or the search
    // could be the one held back.
    ASSERT_TRUE(waitUntil([&] { return slow.reached(); }));

    modify(model->filter, [](StoryFilter &filter) { filter.q = u"Kestrelwave"_s; });
    model->reloadMarket();
    ASSERT_TRUE(waitUntil([&] { return !model->market.loading.value(); }));
    slow.release();
    for (const QString &title : titles(*model))
        EXPECT_THAT(title.toStdString(), testing::HasSubstr("Kestrelwave"));
    EXPECT_EQ(model->market.query().q, u"Kestrelwave"_s);
}

TEST_F(StoriesModelTest, AFullStoryOnItsWayDoesNotReopenAClosedReader)
{
    const auto model = opened();
    const InterviewStory first = model->market.items().value().first();
    // Two ways to close the reader while the full story is still coming: directly, and by blocking
    // its author. The second also takes the author's stories off the list; first is a copy, so it
    // can still be compared with after that.
    for (const auto &close : std::vector<std::function<void()>>{
             [&] { model->closeReader(); },
             [&] {
                 model->storyPendingBlock = first;
                 model->blockPendingAuthor();
             },
         }) {
        const standin::HeldReply full = service.holdNext(readRoute);
        model->openStory(first);
        ASSERT_TRUE(waitUntil([&] { return full.reached(); }));
        EXPECT_TRUE(model->loadingStoryContent.value());
        close();
        ASSERT_TRUE(waitUntil([&] { return !model->selectedStory.value(); }));
        full.release();
        // The request may be given up when the reader closes, or it may finish and be counted;
        // either one ends the wait.
        ASSERT_TRUE(waitUntil([&] { return full.abandoned() || service.requestCount(readRoute) > 0; }));
        EXPECT_FALSE(model->selectedStory.value().has_value());
        EXPECT_FALSE(model->loadingStoryContent.value());
    }
    ASSERT_TRUE(waitUntil([&] { return !model->infoMessage.value().isEmpty(); }));
    for (const InterviewStory &story : model->market.items().value())
        EXPECT_NE(story.creatorId, first.creatorId);
}

TEST_F(StoriesModelTest, ALikeKeepsTheLoadedRoundsAndUpdatesTheList)
{
    const auto model = opened();
    const InterviewStory first = model->market.items().value().first();
    model->openStory(first);
    ASSERT_TRUE(waitUntil([&] { return model->shownContent().has_value(); }));
    const std::size_t reads = service.requestCount(readRoute);

    model->toggleLike(*model->selectedStory.value());
    ASSERT_TRUE(waitUntil([&] { return model->selectedStory.value()->liked == true; }));
    EXPECT_EQ(service.requestCount(readRoute), reads);
    EXPECT_TRUE(model->shownContent().has_value());
    // The list's own entry counts up as well; a story without a like count is taken as 0 and ends
    // at 1.
    EXPECT_EQ(model->market.store.find(first.id)->likes, first.likes.value_or(0) + 1);

    service.replaceNext("PATCH /api/stories/items/*/feedback", Reply::refusal(503, "Try again later."));
    model->rate(*model->selectedStory.value(), 4);
    ASSERT_TRUE(waitUntil([&] { return !model->errorMessage.value().isEmpty(); }));
    EXPECT_FALSE(model->selectedStory.value()->myRating.has_value());
}

TEST_F(StoriesModelTest, TheReviewIsPolledUntilItEnds)
{
    // Made before the model, so that the model's polling sleeps on this clock and moves when the
    // test advances it.
    TestClock clock;
    const InterviewStory submitted = submitOwnStory();
    const auto model = inStudio();
    ASSERT_TRUE(model->hasActiveModeration());
    // Each reading moves the review on a stage here, so it ends within a few rounds.
    ASSERT_EVENTUALLY(clock.hasSleeper(StoriesModel::pollInterval));
    // One advance of the interval gives one status request, so the count equals the round. The
    // limit of 5 ends the test if the review does not finish.
    for (std::size_t round = 1; model->hasActiveModeration(); ++round) {
        ASSERT_LT(round, 5u);
        clock.advance(StoriesModel::pollInterval);
        ASSERT_EVENTUALLY(service.requestCount(statusRoute) == round);
        // The reply is in once the poll either sleeps again or has ended.
        ASSERT_EVENTUALLY(!model->hasActiveModeration() || clock.hasSleeper(StoriesModel::pollInterval));
    }
    EXPECT_GE(service.requestCount(statusRoute), 1u);
    const auto found = std::ranges::find(model->drafts.items().value(), submitted.id, &InterviewStory::id);
    ASSERT_NE(found, model->drafts.items().value().end());
    EXPECT_EQ(found->status, u"published"_s);
    ASSERT_EVENTUALLY(!clock.hasSleeper(StoriesModel::pollInterval));
}

TEST_F(StoriesModelTest, TheStudiosRequestsLeaveTogetherAndTheirRepliesApplyInOrder)
{
    const auto model = opened();
    submitOwnStory();
    const standin::HeldReply slowStories = service.holdNext("GET /api/stories/studio");
    model->chooseTab(StoriesTab::studio);
    // Slow own stories hold back neither the earnings nor the blocked authors...
    ASSERT_TRUE(waitUntil([&] {
        return slowStories.reached() && service.requestCount("GET /api/stories/earnings") == 1
            && service.requestCount("GET /api/stories/blocks") == 1;
    }));
    // ...but their replies wait for them.
    processPendingEvents();
    // The other two requests have reached the service by now; unset earnings show that their reply
    // is not applied ahead of the own stories.
    EXPECT_FALSE(model->creatorEarnings.earnings.value());
    slowStories.release();
    ASSERT_TRUE(waitUntil([&] { return model->creatorEarnings.earnings.value().has_value(); }));
    EXPECT_FALSE(model->drafts.items().value().isEmpty());
    // The first page of them is all that the studio asks for.
    EXPECT_EQ(service.requestCount("GET /api/stories/studio"), 1u);
    EXPECT_FALSE(model->drafts.hasMore());
}

TEST_F(StoriesModelTest, ADraftRequestIsTakenOnce)
{
    // The request waits in the app before a model exists; the first model to be made takes it,
    // opens the studio and fills the editor.
    app.openStoryDraftFromDocument(u"doc-1"_s);
    const auto model = opened();
    ASSERT_TRUE(waitUntil([&] { return model->editorTarget.value().has_value(); }));
    EXPECT_EQ(model->tab.value(), StoriesTab::studio);
    EXPECT_EQ(model->editorTarget.value()->sourceDocumentID, u"doc-1"_s);
    EXPECT_FALSE(model->editorTarget.value()->sourceRecordingID.has_value());
    EXPECT_EQ(model->editorTarget.value()->draft.author, app.session.value()->user.name);

    // The first model is still alive, so the second finds nothing because the request was taken,
    // and stays on the market.
    const auto again = opened();
    EXPECT_FALSE(again->editorTarget.value().has_value());
    EXPECT_EQ(again->tab.value(), StoriesTab::market);
}

} // namespace
