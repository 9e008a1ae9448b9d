#include "Screens/JobMarket/JobMarketModel.h"

#include "Screens/Shared/WebLinks.h"
#include "Session/Workspace.h"
#include "support/WorkspaceFixture.h"

using standin::Reply;

namespace {

struct JobMarketModelTest : testing::Test, WorkspaceFixture {
    // Returns once the list has stopped loading and the facets are there, so a test may read rows
    // and cities right away.
    std::shared_ptr<JobMarketModel> loadedModel(const QProperty<int> *trigger = nullptr)
    {
        auto model = std::make_shared<JobMarketModel>(app);
        if (trigger)
            model->followHost(*trigger);
        EXPECT_TRUE(waitUntil([&] { return !model->market.loading.value() && model->marketFacets.value(); }));
        return model;
    }

    // The target holds the path and the percent-encoded query of the latest request only, so wait
    // for a load to get through before reading it.
    std::string lastQuery() const { return service.lastRequest("GET /api/job-market/jobs").target; }
};

TEST_F(JobMarketModelTest, LoadMorePagesUntilTheTotalAndIgnoresSecondClicks)
{
    const auto model = loadedModel();
    const qsizetype firstPage = model->market.items().value().size();
    ASSERT_GT(firstPage, 0);
    model->loadMore();
    // This call comes while the first one's page is still on its way and must be dropped.
    // Otherwise the list would grow past two pages and the count below would be 3.
    model->loadMore();
    ASSERT_EVENTUALLY(!model->market.loadingMore.value());
    EXPECT_EQ(model->market.items().value().size(), 2 * firstPage);
    EXPECT_EQ(service.requestCount("GET /api/job-market/jobs"), 2);

    // Two pages are already loaded here. The limit of 100 ends the loop if hasMore() never turns
    // false.
    int pages = 2;
    while (model->market.hasMore() && pages < 100) {
        model->loadMore();
        ASSERT_EVENTUALLY(!model->market.loadingMore.value());
        ++pages;
    }
    EXPECT_FALSE(model->market.hasMore());
    EXPECT_GT(model->market.items().value().size(), 200);
}

TEST_F(JobMarketModelTest, TheNextPageStartsAfterThePostingsShownWhateverAPageSaysOfItself)
{
    // A first page that is really the one from 3 and says so: the next starts after the 20 shown, not at 23.
    service.replaceNext(
        "GET /api/job-market/jobs", service.call(service.account, "GET", "/api/job-market/jobs?offset=3"));
    // The replacement must be queued before this call, because loadedModel() already sends the
    // first request.
    const auto model = loadedModel();
    ASSERT_EQ(model->market.items().value().size(), 20);
    model->loadMore();
    ASSERT_EVENTUALLY(!model->market.loadingMore.value());
    // The first page held postings 3 to 22 and this one holds 20 to 39, so 20, 21 and 22 repeat
    // and 17 of the 20 are new.
    EXPECT_THAT(lastQuery(), testing::HasSubstr("offset=20"));
    // Three came again; the 37 shown are fewer than the total, so there is more.
    EXPECT_EQ(model->market.items().value().size(), 37);
    EXPECT_TRUE(model->market.hasMore());
}

TEST_F(JobMarketModelTest, OnlyTheLatestSearchAppliesAndMorePagesFollowIt)
{
    const auto model = loadedModel();
    // Holding this reply keeps the first search unanswered, so the second one overtakes it.
    const auto slow = service.holdNext("GET /api/job-market/jobs");
    model->marketSearch = "Backend";
    model->submitSearch();
    ASSERT_EVENTUALLY(slow.reached());
    model->marketSearch = "Data Engineer";
    model->submitSearch();
    // The newer search must finish and also make the model give up the older request. The late
    // release below can then no longer reach the list.
    ASSERT_EVENTUALLY(!model->market.loading.value() && slow.abandoned());
    slow.release();
    for (const MarketJob &job : model->market.items().value())
        EXPECT_TRUE(job.title.startsWith("Data Engineer")) << job.title.toStdString();

    // Typing without submitting does not change what the next page is asked for.
    model->marketSearch = "Product";
    model->loadMore();
    ASSERT_EVENTUALLY(!model->market.loadingMore.value());
    EXPECT_THAT(lastQuery(), testing::HasSubstr("q=Data%20Engineer"));
    EXPECT_THAT(lastQuery(), testing::HasSubstr("offset=20"));
}

TEST_F(JobMarketModelTest, FiltersAreSentOnlyWhenChosenAndChoosingAgainReloads)
{
    const auto model = loadedModel();
    const QString city = model->marketFacets.value()->cities.first().name;
    model->setCity(city);
    ASSERT_EVENTUALLY(!model->market.loading.value());
    EXPECT_THAT(lastQuery(), testing::HasSubstr("city="));
    const std::size_t before = service.requestCount("GET /api/job-market/jobs");
    // Choosing the same city is not treated as a change of nothing: it sends one more request.
    model->setCity(city);
    ASSERT_EVENTUALLY(service.requestCount("GET /api/job-market/jobs") == before + 1);

    // An empty city takes the filter out of the query altogether. The two changes follow each
    // other without a wait, so the last request has to reflect both.
    model->setCity({});
    model->toggleRemote();
    ASSERT_EVENTUALLY(!model->market.loading.value());
    EXPECT_THAT(lastQuery(), testing::Not(testing::HasSubstr("city=")));
    EXPECT_THAT(lastQuery(), testing::HasSubstr("is_remote=true"));
    for (const MarketJob &job : model->market.items().value())
        EXPECT_TRUE(job.locationText->contains("Remote"));
}

TEST_F(JobMarketModelTest, AReloadThatLosesTheSelectedPostingClosesIt)
{
    const auto model = loadedModel();
    // A copy, since the searches below replace the list it comes from.
    const MarketJob first = model->market.items().value().first();
    model->select(first);
    // A search for the posting's own title keeps it among the results, so the selection has to
    // survive this reload.
    model->marketSearch = first.title;
    model->submitSearch();
    ASSERT_EVENTUALLY(!model->market.loading.value());
    EXPECT_TRUE(model->isSelected(first.id));

    model->marketSearch = "no such posting";
    model->submitSearch();
    ASSERT_EVENTUALLY(model->market.isEmpty());
    EXPECT_FALSE(model->hasSelection());
    EXPECT_FALSE(model->market.hasMore());
}

TEST_F(JobMarketModelTest, ACollectedPostingIsMarkedAndTheLibraryHears)
{
    const auto model = loadedModel();
    const MarketJob posting = model->market.items().value().first();
    model->select(posting);
    // Taken before collecting, so that any rise can be put down to the collect.
    const qint64 revision = app.libraryRevision;
    model->collect(posting);
    ASSERT_EVENTUALLY(!model->busyAction.value() && app.libraryRevision > revision);
    EXPECT_TRUE(model->isCollected(posting));
    // The mark has to reach both the selected copy and the row in the store, which are read
    // separately.
    EXPECT_TRUE(model->selectedMarketJob.value()->followedJobId);
    EXPECT_TRUE(model->market.store.find(posting.id)->followedJobId);

    // A failure is shown; collecting again is refused here.
    const MarketJob other = model->market.items().value().at(1);
    service.replaceNext("POST /api/job-market/jobs/*/follow", Reply::refusal(500, "Collecting failed"));
    model->collect(other);
    ASSERT_EVENTUALLY(model->errorMessage.value() == "Collecting failed" && !model->busyAction.value());
    EXPECT_FALSE(model->isCollected(other));
    model->collect(posting);
    // One request is the collect that worked and one the refused collect; the third call sent
    // nothing because the posting was already collected.
    EXPECT_EQ(service.requestCount("POST /api/job-market/jobs/*/follow"), 2);
}

TEST_F(JobMarketModelTest, EachChangeOfTheRefreshTriggerReloads)
{
    // Declared before the model, so it outlives the test's own hold on the model that follows it.
    QProperty<int> trigger{0};
    const auto model = loadedModel(&trigger);
    const std::size_t before = service.requestCount("GET /api/job-market/jobs");
    trigger = 1;
    ASSERT_EVENTUALLY(service.requestCount("GET /api/job-market/jobs") == before + 1);
}

TEST_F(JobMarketModelTest, OnlyWebAddressesOpen)
{
    const std::pair<QString, bool> cases[] = {
        {"https://tidewell.example/jobs/1", true},
        {"HTTP://tidewell.example", true},
        {"httpx://tidewell.example", false},
        {"https-evil:payload", false},
        {"ftp://tidewell.example", false},
        {"mailto:jobs@tidewell.example", false},
        {"http://", false},
        {"", false},
        {"not a link", false},
    };
    for (const auto &[text, opens] : cases)
        EXPECT_EQ(webAddress(text).has_value(), opens) << text.toStdString();
}

TEST_F(JobMarketModelTest, TheMetaLineLeavesOutWhatIsBlank)
{
    // Each part is trimmed before it is judged, so a location of two spaces drops out together
    // with its separator, and "Berlin\n" loses its line break.
    EXPECT_EQ(JobMarketModel::metaLine({.companyName = " Acme ", .locationText = "  "}), "Acme");
    EXPECT_EQ(JobMarketModel::metaLine({.companyName = "Acme", .locationText = "Berlin\n"}), "Acme · Berlin");
    EXPECT_EQ(JobMarketModel::metaLine({.companyName = " "}), "");
}

} // namespace
