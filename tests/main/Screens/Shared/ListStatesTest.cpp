#include "Services/LocalContext/LocalContextManager.h"
#include "support/ApplicationFixture.h"
#include "support/ScratchFolder.h"

#include <QDir>

using standin::Reply;

namespace {

/// A list of a screen, which the signed-in account starts without any items of.
struct ListRoad {
    std::string name;
    std::string route;
    QString emptyTitle;
    std::function<void()> open;
    /// What the service finds for a search that matches nothing, for a list that is not the account's own.
    std::optional<std::string> nothing = std::nullopt;
    /// Another list of the same page, still on its way when this one fails.
    std::optional<std::string> slower = std::nullopt;
};

struct ListStatesTest : testing::Test, ApplicationFixture {
    explicit ListStatesTest(const WorkspaceSetup &setup = {}) : ApplicationFixture(setup) {}

    void openLibrary(LibraryTab tab, LibraryDocsSubTab subTab = LibraryDocsSubTab::knowledge)
    {
        app.libraryTab = tab;
        app.libraryDocsSubTab = subTab;
        app.section = WorkspaceSection::library;
    }

    void openTools(const QString &tab)
    {
        app.section = WorkspaceSection::tools;
        window.click(tab);
    }

    /// Whether a spinner stands where the list would be.
    bool spins() const { return window.find("Loading") != nullptr; }
};

// Every list says that it is loading while its first page is on its way, that it has nothing once the reply says so,
// and, when the load fails, only why, beside no empty state and no spinner.
TEST_F(ListStatesTest, EachListShowsItsLoadingItsEmptyStateAndItsFailure)
{
    const std::vector<ListRoad> roads{
        {"mock interviews", "GET /api/interviews", u"No Mock Interviews"_s,
            [&] { app.section = WorkspaceSection::interviews; }},
        {"resumes", "GET /api/resumes", u"No Resumes"_s, [&] { app.section = WorkspaceSection::resumes; }},
        {"recordings", "GET /api/interview-recordings", u"No Recordings"_s,
            [&] { openLibrary(LibraryTab::recordings); }},
        {"knowledge documents", "GET /api/knowledge", u"Empty Folder"_s, [&] { openLibrary(LibraryTab::documents); }},
        {"uploaded files", "GET /api/documents", u"No Uploaded Files"_s,
            [&] { openLibrary(LibraryTab::documents, LibraryDocsSubTab::files); }},
        {"offers", "GET /api/offers", u"No Offers Yet"_s, [&] { openTools(u"Offers"_s); }},
        {"saved answers", "GET /api/answers", u"No Saved Answers"_s, [&] { openTools(u"Answers"_s); }},
        {"jobs", "GET /api/jobs", u"No Jobs Found"_s, [&] { app.section = WorkspaceSection::jobs; }},
        {"Q&A cards", "GET /api/question-cards", u"No Q&A Cards"_s, [&] { openLibrary(LibraryTab::cards); },
            std::nullopt, "GET /api/flashcards"},
        {"stories", "GET /api/stories/catalog", u"No Stories Found"_s, [&] { app.section = WorkspaceSection::stories; },
            "/api/stories/catalog?q=nothing-matches-this"},
        {"the job market", "GET /api/job-market/jobs", u"No Matching Jobs"_s,
            [&] {
                app.section = WorkspaceSection::stories;
                window.click("Open Jobs");
            },
            "/api/job-market/jobs?q=nothing-matches-this"},
    };
    for (const ListRoad &road : roads) {
        SCOPED_TRACE(road.name);
        app.section = WorkspaceSection::settings;
        window.get("Settings");

        if (road.nothing)
            service.replaceNext(road.route, service.call(service.account, "GET", *road.nothing));
        const auto first = service.holdNext(road.route);
        road.open();
        ASSERT_EVENTUALLY(first.reached());
        ASSERT_EVENTUALLY(spins());
        EXPECT_FALSE(window.shows(road.emptyTitle));
        first.release();
        ASSERT_EVENTUALLY(window.shows(road.emptyTitle) && !spins());

        app.section = WorkspaceSection::settings;
        window.get("Settings");
        service.replaceNext(road.route, Reply::refusal(503, "The service is resting."));
        std::optional<standin::HeldReply> slower;
        if (road.slower)
            slower.emplace(service.holdNext(*road.slower));
        road.open();
        ASSERT_EVENTUALLY(window.shows("The service is resting."));
        EXPECT_FALSE(window.shows(road.emptyTitle));
        EXPECT_FALSE(spins());
        if (slower) {
            ASSERT_EVENTUALLY(slower->reached());
            slower->release();
        }
    }
}

/// A list that can be searched, which the sample data fills.
struct SearchRoad {
    std::string name;
    std::function<void()> open;
    QString field;
    /// What the list shows for a search that matches nothing.
    QString nothing;
    std::string route;
    std::function<void()> reload;
};

struct SearchedListStatesTest : ListStatesTest {
    SearchedListStatesTest() : ListStatesTest({.service = {.sampleData = true}}) {}
};

// A search that matches nothing says so, and goes on saying so while its list loads again behind it: the list has
// items, so no spinner stands in for them.
TEST_F(SearchedListStatesTest, ASearchWithoutMatchesSaysSoWhileItsListLoadsAgain)
{
    const auto libraryChanged = [&] { app.notifyLibraryChanged(); };
    const std::vector<SearchRoad> roads{
        {"the sidebar's chats",
            [&] {
                app.section = WorkspaceSection::chat;
                window.click("Search Chats");
            },
            u"Search chats…"_s, u"No recent chats"_s, "GET /api/chat/conversations",
            // As the end of each turn does.
            [&] { app.user().conversations.startRefresh(); }},
        {"resumes", [&] { app.section = WorkspaceSection::resumes; }, u"Search resumes…"_s, u"No Resumes"_s,
            "GET /api/resumes", libraryChanged},
        {"recordings", [&] { openLibrary(LibraryTab::recordings); }, u"Search recordings, tags, or filenames…"_s,
            u"No Matching Recordings"_s, "GET /api/interview-recordings", libraryChanged},
        {"knowledge documents", [&] { openLibrary(LibraryTab::documents); }, u"Search docs…"_s, u"Empty Folder"_s,
            "GET /api/knowledge", libraryChanged},
        {"Q&A cards", [&] { openLibrary(LibraryTab::cards); }, u"Search Q&A cards, topics, or answers…"_s,
            u"No Matching Cards"_s, "GET /api/question-cards", libraryChanged},
        {"jobs", [&] { app.section = WorkspaceSection::jobs; }, u"Search jobs…"_s, u"No Jobs Found"_s, "GET /api/jobs",
            libraryChanged},
    };
    for (const SearchRoad &road : roads) {
        SCOPED_TRACE(road.name);
        road.open();
        window.fill(road.field, u"nothing-matches-this"_s);
        ASSERT_EVENTUALLY(window.shows(road.nothing));

        const auto reload = service.holdNext(road.route);
        road.reload();
        ASSERT_EVENTUALLY(reload.reached());
        EXPECT_TRUE(window.shows(road.nothing));
        EXPECT_FALSE(spins());
        reload.release();
        window.fill(road.field, QString());
        app.section = WorkspaceSection::settings;
        window.get("Settings");
    }
}

// The desktop files are the folders' own, found by a scan of the disk rather than loaded.
TEST_F(ListStatesTest, TheDesktopFilesShowTheirEmptyStateOnlyWhereAScanFoundNothing)
{
    const ScratchFolder files;
    files.write("Work/notes.xyz");
    await(app.localContext->addFolderURLs({files.path("Work")}, false));
    openLibrary(LibraryTab::documents, LibraryDocsSubTab::localContext);
    ASSERT_EVENTUALLY(window.shows("No Matching Files"));

    ASSERT_TRUE(QDir(files.path("Work")).removeRecursively());
    await(app.localContext->scanAll(false));
    ASSERT_EVENTUALLY(window.shows("Folder no longer exists."));
    EXPECT_FALSE(window.shows("No Matching Files"));
}

} // namespace
