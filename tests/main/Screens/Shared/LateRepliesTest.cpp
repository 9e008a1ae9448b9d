/*
 * Races each of several lists against itself and checks that a late reply does not undo what the
 * user has seen since. A race holds the reply to an older load, runs a newer load or a change,
 * waits until the list shows it, and then lets the old reply go. A list may drop the older load or
 * merge its reply; both pass as long as the newer state remains. All races share one workspace and
 * its models, so what one leaves behind, such as an open folder, is there for the next.
 */
#include "Domain/FlashCard.h"
#include "Screens/CareerTools/CareerToolsModel.h"
#include "Screens/Library/LibraryModel.h"
#include "Screens/QuestionCards/QuestionCardsModel.h"
#include "Session/Workspace.h"
#include "support/WorkspaceFixture.h"

using standin::Reply;

namespace {

/// A list that a screen loads, raced against itself: a load whose reply is held, then what happens meanwhile (a
/// newer load, or a change that the user made), then the held reply.
struct Race {
    const char *list;
    /// The request whose next reply is held.
    std::string route;
    /// Starts the load whose reply comes last.
    std::function<void()> older;
    /// A newer load, or a change made during the older one.
    std::function<void()> meanwhile;
    /// What the list shows once the newer load or the change is done; the late reply must not undo it.
    std::function<bool()> shows;
    /// The late reply has been dealt with, for a list that takes it in rather than dropping its load.
    std::function<bool()> settled = [] { return false; };
};

struct LateReplies : testing::Test, WorkspaceFixture {
    // Makes a model and keeps its view hold in the fixture, so the model counts as shown until the
    // test ends. The holds are destroyed before the workspace they refer to, as members go before
    // base classes.
    template <class Model, class... Arguments> std::shared_ptr<Model> open(Arguments &&...arguments)
    {
        auto model = std::make_shared<Model>(app, std::forward<Arguments>(arguments)...);
        holds.push_back(model->holdForView());
        return model;
    }

    // Writes through the repository and not through a model, so the lists have to load before they
    // show the document.
    KnowledgeDoc addDocument(const QString &title, const std::optional<QString> &parent = {})
    {
        return await(app.api.repository.saveKnowledge(
            {.title = title, .content = {}, .category = u"general"_s, .parentId = parent}, {}));
    }

    static bool lists(const QList<KnowledgeDoc> &docs, const QString &title)
    {
        return std::ranges::count(docs, title, &KnowledgeDoc::title) > 0;
    }

    // The title goes into the JSON as it is, so it must not contain quotes or backslashes. A
    // failed assertion leaves only this helper, not the test that called it.
    void addJob(const std::string &title)
    {
        const Reply reply = service.call(service.account, "POST", "/api/jobs",
            R"({"title": ")" + title
                + R"(", "company": "Acme", "url": "https://example.com/job", "location": null, "description": "",
                "salary": null, "job_type": null, "job_code": null, "status": "tracking", "strategy": null,
                "priority": "medium", "notes": null})");
        ASSERT_LT(reply.status, 300) << reply.body;
    }

    std::vector<std::shared_ptr<const void>> holds;
    // Keeps a load alive after the function that started it has returned.
    std::vector<std::shared_ptr<Running<>>> running;
};

TEST_F(LateReplies, NoListShowsAReplyThatANewerLoadOrAChangeMeanwhileOutdated)
{
    const auto career = open<CareerToolsModel>(CareerTab::career);
    const auto library = open<LibraryModel>();
    const auto cards = open<QuestionCardsModel>();
    // The models' first loads must be over, or a hold placed later could catch one of their
    // requests.
    ASSERT_EVENTUALLY(!career->loading.value() && !library->loading.value() && !cards->loading.value());

    const KnowledgeDoc folder = addDocument("Folder");
    const FlashCard card = await(app.api.repository.saveCard(
        {.question = u"Why?"_s, .answer = u"Because."_s, .category = u"general"_s, .language = u"en"_s}, {}));
    // Brings the new card into the list, where the review race needs to find it.
    cards->list.loadAll();
    ASSERT_EVENTUALLY(!cards->loading.value() && cards->list.flashcards.value().size() == 1);
    KnowledgeModel &knowledge = library->knowledge;
    const auto cityIDs = [career] {
        QStringList ids;
        for (const City &city : career->cityResults.value())
            ids.append(city.id);
        return ids;
    };
    const auto jobTitles = [this] {
        QStringList titles;
        for (const Job &job : app.user().jobs.items.value())
            titles.append(job.title);
        return titles;
    };

    // The city search gets a different reply for each query, so the two can be told apart by their
    // ids. The other lists read the service's own data, to which the newer step adds a document, a
    // job or a review. Races without a last function expect the older request to be dropped.
    const std::vector<Race> races{
        {"the career tools' city search", "GET /api/cities/search",
            [this, career] {
                service.replaceNext(
                    "GET /api/cities/search", Reply::json(R"([{"id": "older", "name_zh": "旧", "name_en": "Older"}])"));
                career->cityQuery = u"Ol"_s;
                career->searchCities();
            },
            [this, career] {
                service.replaceNext(
                    "GET /api/cities/search", Reply::json(R"([{"id": "newer", "name_zh": "新", "name_en": "Newer"}])"));
                career->cityQuery = u"Ne"_s;
                career->searchCities();
            },
            [cityIDs] { return cityIDs() == QStringList{u"newer"_s}; }},
        {"the knowledge documents of a folder left and opened again", "GET /api/knowledge",
            [&knowledge, folder] { knowledge.openChildren(folder); },
            [this, &knowledge, folder] {
                addDocument("Written meanwhile", folder.id);
                knowledge.openRoot();
                knowledge.openChildren(folder);
            },
            [&knowledge] {
                // One entry in the path means that the folder was opened again rather than entered
                // twice.
                return knowledge.path.value().size() == 1 && lists(knowledge.docs.value(), u"Written meanwhile"_s);
            }},
        {"the flash cards, a card reviewed during their reload", "GET /api/flashcards",
            [cards] { cards->list.loadAll(); }, [cards, card] { cards->actions.reviewFlashcard(card, 4); },
            [cards, card] {
                const QList<FlashCard> &listed = cards->list.flashcards.value();
                const auto reviewed = std::ranges::find(listed, card.id, &FlashCard::id);
                // The review gave the card level 4, so the list must show that level even after
                // the older reload is taken in.
                return reviewed != listed.end() && reviewed->masteryLevel == 4;
            },
            [cards] { return !cards->loading.value(); }},
        {"the library's reload", "GET /api/knowledge", [this] { app.notifyLibraryChanged(); },
            [this, &knowledge] {
                // The folder race has left its folder open, so the document is added where the
                // list is looking; at the root it would not show.
                addDocument("Added meanwhile", knowledge.currentParentID());
                app.notifyLibraryChanged();
            },
            [&knowledge] { return lists(knowledge.docs.value(), u"Added meanwhile"_s); },
            [library] { return !library->loading.value(); }},
        {"the user's jobs", "GET /api/jobs", [this] { app.user().jobs.startRefresh(); },
            [this] {
                addJob("Added meanwhile");
                running.push_back(std::make_shared<Running<>>(app.user().jobs.load()));
            },
            [jobTitles] { return jobTitles().contains(u"Added meanwhile"_s); }},
    };
    for (const Race &race : races) {
        SCOPED_TRACE(race.list);
        // The race before may have left a load running, and its request would take the hold meant
        // for this one.
        ASSERT_EVENTUALLY(!career->loading.value() && !library->loading.value() && !cards->loading.value());
        // Placed before the older load starts, since it catches the next request on the route.
        const standin::HeldReply late = service.holdNext(race.route);
        race.older();
        // Only when the older request has arrived can the newer one start, or the hold might catch
        // the wrong one.
        ASSERT_EVENTUALLY(late.reached());
        race.meanwhile();
        // The newer state must show while the older reply is still held, otherwise there would be
        // nothing for it to undo.
        ASSERT_EVENTUALLY(race.shows());
        late.release();
        // Either the older load was dropped, and its request with it, or its reply has come and been taken in.
        ASSERT_EVENTUALLY(late.abandoned() || race.settled() || !race.shows());
        // Lets changes that are still queued reach the list before the last look.
        processPendingEvents();
        // The wait above also ends when the newer state has been lost; it is this check that then
        // fails.
        EXPECT_TRUE(race.shows());
    }
}

} // namespace
