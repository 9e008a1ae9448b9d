#include "support/ApplicationFixture.h"

using standin::Reply;

namespace {

/// A list of a screen, which the signed-in account starts without any items of.
struct ListRoad {
    std::string name;
    std::string route;
    QString emptyTitle;
    std::function<void()> open;
};

struct ListStatesTest : testing::Test, ApplicationFixture {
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
    };
    for (const ListRoad &road : roads) {
        SCOPED_TRACE(road.name);
        app.section = WorkspaceSection::settings;
        window.get("Settings");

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
        road.open();
        ASSERT_EVENTUALLY(window.shows("The service is resting."));
        EXPECT_FALSE(window.shows(road.emptyTitle));
        EXPECT_FALSE(spins());
    }
}

} // namespace
