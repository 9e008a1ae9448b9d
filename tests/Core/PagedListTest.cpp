/*
 * Checks a list that loads page by page while replies arrive late, out of order or not at all, and
 * while its items change locally. The fixture's loader notes each request and waits for a reply
 * that the test gives by the request's number, counted from 0 in the order of sending. So the
 * number of requests shows whether a call reached the service, and the items, error and loading
 * flags show what became of a reply. The last two tests cover the adapters that turn services'
 * pages into one shape, and the keyed store by itself.
 */
#include "Core/PagedList.h"

#include "Core/Completion.h"
#include "Domain/JobMarket.h"
#include "Domain/QuestionCard.h"
#include "Domain/StoryImport.h"
#include "support/Testing.h"

namespace {

// Two items with one id and different words show which copy the list kept.
struct Item {
    QString id, words;

    bool operator==(const Item &) const = default;
};

Item item(const QString &id, const QString &words = {})
{
    return {id, words};
}

// A reply that needs no waiting, for feeding the page adapters.
template <class T> Task<T> ready(T value)
{
    co_return value;
}

// The completion comes by value, so the coroutine keeps its own handle when the list of requests
// grows and moves its elements. Handles share one state: succeeding through the one in requests
// resumes this wait.
Task<ListPage<Item>> answered(Completion<ListPage<Item>> reply)
{
    co_return co_await reply;
}

/// A service whose replies the test gives, in any order.
struct PagedListTest : testing::Test {
    struct Request {
        QString query;
        qint64 offset = 0;
        Completion<ListPage<Item>> reply;
    };

    QStringList ids() const
    {
        QStringList listed;
        for (const Item &each : list.items().value())
            listed.append(each.id);
        return listed;
    }

    // A waiting load goes on only when events are processed, so that happens here, before the test
    // looks at the list. Without a nextOffset the page is the last one.
    void answer(qsizetype request, QList<Item> items, std::optional<qint64> nextOffset = {})
    {
        requests.at(request).reply.succeed({std::move(items), nextOffset});
        processPendingEvents();
    }

    // For services that give a total instead of an offset; whether there is more then follows from
    // how many items are listed.
    void answerOf(qsizetype request, QList<Item> items, qint64 total)
    {
        requests.at(request).reply.succeed({.items = std::move(items), .total = total});
        processPendingEvents();
    }

    void fail(qsizetype request, const QString &message)
    {
        requests.at(request).reply.fail(Failure(message));
        processPendingEvents();
    }

    // Declared before the list, whose loader appends here, so it is built earlier and destroyed
    // later.
    QList<Request> requests;
    PagedList<Item, QString> list{[this](QString query, qint64 offset) {
        requests.append({query, offset, {}});
        return answered(requests.last().reply);
    }};
};

TEST_F(PagedListTest, AResetDropsTheRepliesAndFailuresOfEveryEarlierLoad)
{
    list.reset("a");
    answer(0, {item("1"), item("2")}, 2);
    list.loadMore();
    list.reset("b");
    list.reset("c");
    // The requests are 0 for "a", 1 for its next page, 2 for "b" and 3 for "c"; only the last may
    // still have an effect.
    ASSERT_EQ(requests.size(), 4);
    EXPECT_TRUE(list.loading);

    answer(1, {item("3")});
    fail(2, "The first search failed.");
    answer(3, {item("4")});
    EXPECT_EQ(ids(), QStringList({"4"}));
    EXPECT_EQ(list.query(), "c");
    EXPECT_EQ(list.error.value(), "");
    EXPECT_FALSE(list.loading);
    EXPECT_FALSE(list.loadingMore);
}

TEST_F(PagedListTest, AReplyWithNothingToMendIsListedAsItCame)
{
    // Long replies are decoded on another thread; walking them again item by item, to copy each, costs as much.
    list.reset(u"a"_s);
    const QList<Item> reply{item("1", "one"), item("2", "two")};
    answer(0, reply);
    // Sharing storage with the reply proves that the items were not copied one by one.
    EXPECT_TRUE(list.items().value().isSharedWith(reply));

    list.reset(u"a"_s);
    // An id that comes twice in one reply is listed once, at its first place and with its first
    // words.
    const QList<Item> repeating{item("2", "two"), item("3", "three"), item("2", "again")};
    answer(1, repeating);
    EXPECT_EQ(ids(), QStringList({"2", "3"}));

    list.reset(u"a"_s);
    // Inserted while the request is under way, so the reply cannot know of it: the item stays in
    // front although the reply lacks it.
    list.store.insert(item("4", "saved meanwhile"));
    const QList<Item> before{item("1", "one"), item("3", "three")};
    answer(2, before);
    EXPECT_EQ(ids(), QStringList({"4", "1", "3"}));
}

TEST_F(PagedListTest, AReloadThatSupersedesAnotherIsOutrankedOnlyByWhatChangesAfterItLeft)
{
    list.reset(u"a"_s);
    answer(0, {item("1", "one")});
    list.reset(u"a"_s);
    list.store.insert(item("2", "made"));
    // Both changes came after request 1 left, so they would outrank its reply, but not that of
    // request 2 below.
    list.store.patch("1", [](Item &listed) { listed.words = "renamed"; });
    // This one leaves after those changes and knows of them.
    list.reset(u"a"_s);
    list.store.patch("1", [](Item &listed) { listed.words = "renamed again"; });
    // Item 2 takes the service's words, as it was made before this request left. Item 1 was
    // renamed after that and keeps "renamed again".
    answer(2, {item("2", "named by the service"), item("1", "renamed")});
    const QList<Item> shown{item("2", "named by the service"), item("1", "renamed again")};
    EXPECT_EQ(list.items().value(), shown);

    // Request 1 was superseded, so its older state must not come back even though it arrives last.
    answer(1, {item("1", "one")});
    EXPECT_EQ(list.items().value(), shown);
}

TEST_F(PagedListTest, LoadMoreWaitsItsTurnAndKeepsTheQueryOfTheListShown)
{
    list.reset("a");
    // With the first page still under way there is no offset to go on from, so nothing is sent.
    list.loadMore();
    EXPECT_EQ(requests.size(), 1);
    answer(0, {item("1"), item("2")}, 2);
    EXPECT_TRUE(list.hasMore());

    list.loadMore();
    // A page is being loaded already, so this second call sends nothing and the count stays at 2.
    list.loadMore();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[1].query, "a");
    EXPECT_EQ(requests[1].offset, 2);
    EXPECT_TRUE(list.loadingMore);

    // The service's order moved meanwhile: one item comes again.
    answer(1, {item("2", "again"), item("3")}, 4);
    EXPECT_EQ(ids(), QStringList({"1", "2", "3"}));
    // The copy listed first, with no words, stays; the repeated one, "again", is dropped.
    EXPECT_EQ(list.store.find("2")->words, "");

    list.loadMore();
    answer(2, {item("4")});
    EXPECT_FALSE(list.hasMore());
    // The last page named no next offset, so this call sends nothing.
    list.loadMore();
    EXPECT_EQ(requests.size(), 3);
}

TEST_F(PagedListTest, AFailureKeepsTheListAndTheWayOn)
{
    list.reset("a");
    answer(0, {item("1")}, 1);
    list.loadMore();
    // The offset 1 from the first page has to survive this failure, or the next try could not ask
    // for the same page.
    fail(1, "Offline.");
    EXPECT_EQ(list.error.value(), "Offline.");
    EXPECT_EQ(ids(), QStringList({"1"}));

    list.loadMore();
    // A new try clears the old error as it starts, before its reply comes.
    EXPECT_EQ(list.error.value(), "");
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[2].offset, 1);
    // An offset that does not move on would ask for the same page for ever.
    answer(2, {}, 1);
    EXPECT_FALSE(list.hasMore());

    list.reset("b");
    fail(3, "No search.");
    EXPECT_EQ(list.error.value(), "No search.");
    EXPECT_EQ(ids(), QStringList({"1"}));
    // The query changes only with a page that arrives, so it still describes the items shown.
    EXPECT_EQ(list.query(), "a");
}

TEST_F(PagedListTest, ARefreshWaitsItsTurnAndItsFailureLeavesTheListAndItsErrorStanding)
{
    list.reset("a");
    // The reset is under way already, so the refresh sends nothing of its own.
    list.refresh();
    EXPECT_EQ(requests.size(), 1);
    answer(0, {item("1")});
    list.reset("b");
    fail(1, "No search.");

    list.refresh();
    ASSERT_EQ(requests.size(), 3);
    // The reset to "b" failed, so the refresh asks for "a", the query of the items shown.
    EXPECT_EQ(requests[2].query, "a");
    EXPECT_EQ(requests[2].offset, 0);
    EXPECT_TRUE(list.loading);
    // Made during a refresh that then fails: the item must stay, and the refresh must not put its
    // own error over the reset's.
    list.store.insert(item("3"));
    fail(2, "Offline.");
    EXPECT_EQ(ids(), QStringList({"3", "1"}));
    EXPECT_EQ(list.error.value(), "No search.");
    EXPECT_FALSE(list.loading);

    list.refresh();
    answer(3, {item("1"), item("2")});
    // Item 3 was inserted before this refresh left, so the service's word counts again and the
    // item goes.
    EXPECT_EQ(ids(), QStringList({"1", "2"}));
    EXPECT_EQ(list.error.value(), "No search.");
}

TEST_F(PagedListTest, ListsLoadedTogetherShowNothingUntilAllHaveComeAndNothingOnceSuperseded)
{
    // Both lists note their requests in the same place. Each load of the two together adds a pair,
    // the fixture's list first: 0 and 1, 2 and 3, 4 and 5, then 6 and 7.
    PagedList<Item, QString> other{[this](QString query, qint64 offset) {
        requests.append({query, offset, {}});
        return answered(requests.last().reply);
    }};
    const auto otherIDs = [&] {
        QStringList listed;
        for (const Item &each : other.items().value())
            listed.append(each.id);
        return listed;
    };
    TaskSlot together;
    together.start(resetTogether(list, other));
    answer(0, {item("1")});
    answer(1, {item("9")});
    ASSERT_EQ(ids(), QStringList({"1"}));
    ASSERT_EQ(otherIDs(), QStringList({"9"}));

    // The first list's part of the next load comes, then a newer load supersedes it.
    together.start(resetTogether(list, other));
    answer(2, {item("stale")});
    // Reply 2 is in but 3 is not, so the first list holds its page back and both still count as
    // loading.
    EXPECT_TRUE(list.loading.value() && other.loading.value());
    EXPECT_EQ(ids(), QStringList({"1"}));
    together.start(resetTogether(list, other));
    EXPECT_EQ(ids(), QStringList({"1"}));
    EXPECT_FALSE(requests.at(3).reply.isPending()) << "The superseded request is abandoned.";
    answer(3, {item("late")});
    EXPECT_EQ(ids(), QStringList({"1"}));

    // A failed part keeps its list; the other shows its page once both have come.
    fail(5, "Down");
    EXPECT_EQ(ids(), QStringList({"1"}));
    // Request 5 has failed, so this reply completes the pair: the first list takes its page, the
    // other keeps "9" and shows the error.
    answer(4, {item("2")});
    EXPECT_FALSE(together.isRunning());
    EXPECT_EQ(ids(), QStringList({"2"}));
    EXPECT_EQ(otherIDs(), QStringList({"9"}));
    EXPECT_EQ(other.error.value(), "Down");
    EXPECT_FALSE(list.loading.value() || other.loading.value());

    // A list that another load resets meanwhile shows that load's page.
    together.start(resetTogether(list, other));
    // This is request 8. It takes the first list out of the joint load, so reply 6 is ignored,
    // while reply 7 still reaches the other list.
    list.reset("own");
    answer(8, {item("own")});
    answer(6, {item("3")});
    answer(7, {item("8")});
    EXPECT_EQ(ids(), QStringList({"own"}));
    EXPECT_EQ(otherIDs(), QStringList({"8"}));
    EXPECT_EQ(other.error.value(), "");
}

TEST_F(PagedListTest, ByTotalTheNextPageStartsAfterWhatIsListed)
{
    list.reset("a");
    // A page that misplaces itself: it says it starts at 7.
    answerOf(0, {item("1"), item("2")}, 5);
    EXPECT_TRUE(list.hasMore());
    list.loadMore();
    ASSERT_EQ(requests.size(), 2);
    // The offset is the number of items listed, 2, and owes nothing to the page itself.
    EXPECT_EQ(requests[1].offset, 2);

    // One comes again: four of five are listed, so there is more.
    answerOf(1, {item("2"), item("3"), item("4")}, 5);
    EXPECT_EQ(ids(), QStringList({"1", "2", "3", "4"}));
    EXPECT_TRUE(list.hasMore());
    list.loadMore();
    // Nothing new: the way on stays while fewer than the total are listed.
    answerOf(2, {item("4")}, 5);
    EXPECT_EQ(requests[2].offset, 4);
    EXPECT_TRUE(list.hasMore());
    list.loadMore();
    answerOf(3, {item("5")}, 5);
    EXPECT_EQ(requests[3].offset, 4);
    EXPECT_FALSE(list.hasMore());

    // A total below what is listed ends the list, and so does a failed reset not.
    list.reset("b");
    // Two are listed against a total of 1: fewer than the total is what makes for more, so an
    // excess ends the list too.
    answerOf(4, {item("1"), item("2")}, 1);
    EXPECT_FALSE(list.hasMore());
    list.reset("c");
    answerOf(5, {item("1")}, 3);
    list.reset("d");
    fail(6, "Offline.");
    // One of three items for "c" is listed, and the failed reset to "d" changes neither that count
    // nor the query.
    EXPECT_TRUE(list.hasMore());
    list.loadMore();
    ASSERT_EQ(requests.size(), 8);
    EXPECT_EQ(requests[7].offset, 1);
    EXPECT_EQ(requests[7].query, "c");

    list.clear();
    EXPECT_FALSE(list.hasMore());
}

TEST(PageShapes, EachTellsWhereTheNextPageStarts)
{
    const auto next = [](auto page) { return await(std::move(page)).nextOffset; };
    const QList<MarketJob> two(2);

    const ListPage<MarketJob> byItsTotal = await(byTotal(ready(MarketJobPage{.total = 5, .offset = 7, .items = two})));
    EXPECT_EQ(byItsTotal.total, 5);
    EXPECT_EQ(byItsTotal.items.size(), 2);

    EXPECT_EQ(next(byNextOffset(ready(QuestionCardsPage{.nextOffset = 30}))), 30);
    EXPECT_EQ(next(byNextOffset(ready(QuestionCardsPage{}))), std::nullopt);

    const StorySourcePage<QString> more{.items = {"a", "b"}, .more = true, .skipped = 3};
    // The page began at 10, gave 2 items and skipped 3, so the next one starts at 15.
    EXPECT_EQ(next(byMore(ready(more), 10)), 15);
    EXPECT_EQ(next(byMore(ready(StorySourcePage<QString>{.items = {"a"}}), 10)), std::nullopt);

    // Numbers beyond any list end it rather than overflow.
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    // 10 + 1 + the largest qint64 does not fit, and signed overflow is undefined, so the sum has
    // to be checked before it is made.
    const StorySourcePage<QString> skipsAll{.items = {"a"}, .more = true, .skipped = most};
    EXPECT_EQ(next(byMore(ready(skipsAll), 10)), std::nullopt);

    const ListPage<QString> whole = await(unpaged(ready(QStringList{"a", "b"})));
    EXPECT_EQ(whole.items, QStringList({"a", "b"}));
    EXPECT_EQ(whole.nextOffset, std::nullopt);
}

TEST(KeyedStore, ChangesMadeDuringAReloadOutrankItsReply)
{
    KeyedStore<Item> store;
    // Of the two items with id "1" the first stays.
    store.replaceAll({item("1", "one"), item("2", "two"), item("1", "twice")});
    store.insert(item("3", "three"), ListEnd::last);
    EXPECT_TRUE(store.patch("2", [](Item &listed) { listed.words = "patched"; }));
    // Without an item of that id nothing is changed, and false says so.
    EXPECT_FALSE(store.patch("9", [](Item &) {}));
    EXPECT_EQ(store.items.value(), QList({item("1", "one"), item("2", "patched"), item("3", "three")}));

    // From here until the next replaceAll, local changes are remembered and laid over the reply.
    store.beginReload();
    store.insert(item("4", "new"));
    store.replace(item("2", "saved"));
    store.remove("3");
    // The reply left the service before those changes.
    store.replaceAll({item("1", "one"), item("2", "two"), item("3", "three")});
    // The new item stays in front, the saved words win over the reply's, and item 3 stays away
    // although the reply has it.
    EXPECT_EQ(store.items.value(), QList({item("4", "new"), item("1", "one"), item("2", "saved")}));

    // Once the reload is over, the service is believed again.
    store.replaceAll({item("3", "back")});
    EXPECT_EQ(store.items.value(), QList({item("3", "back")}));
}

} // namespace
