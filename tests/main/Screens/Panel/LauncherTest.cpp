/*
 * Covers the launcher on a blank panel tab: its searchable index, its rows and its tiles. The
 * index gathers resumes, knowledge documents, uploads and local files, is fetched again when the
 * library changes, and is then searched without further requests. Choosing an item fills the blank
 * tab or goes to the tab that already shows it.
 */
#include "PanelFixture.h"
#include "Screens/Panel/LauncherModel.h"
#include "Services/LocalContext/LocalContextManager.h"

using standin::Reply;
using testing::ElementsAre;

namespace {

const QString searchField = u"Search files, resumes, docs, or local files…"_s;

struct LauncherTest : PanelFixture {
    // Gives each of the four sources one entry. "design" occurs in two titles, and the folder
    // Career serves as the label of notes.txt.
    void addOneOfEach()
    {
        saveResume("Backend CV");
        addKnowledge("System design");
        upload("design.txt");
        files.write("Career/notes.txt");
        await(app.localContext->addFolderURLs({files.path("Career")}, false));
    }

    static QStringList listed(const LauncherModel &launcher)
    {
        QStringList titles;
        for (const ArtifactQuickItem &item : launcher.listedItems())
            titles.append(item.title);
        return titles;
    }
};

TEST_F(LauncherTest, SearchesTitlesAndSourceLabelsWithoutAskingTheService)
{
    addOneOfEach();
    LauncherModel launcher(app);
    ASSERT_EVENTUALLY(!launcher.loadingIndex);
    // Forgets the requests that built the index, so the count at the end covers the searches
    // alone.
    service.forgetRequests();

    // Queries are trimmed and matched without regard to case, and a blank one lists everything.
    // "resume" finds Backend CV and "career" finds notes.txt by their labels, as neither word is
    // in the title.
    const std::pair<QString, QStringList> cases[] = {
        {" \n", {"Backend CV", "System design", "design.txt", "notes.txt"}},
        {" DESIGN ", {"System design", "design.txt"}},
        {"resume", {"Backend CV"}},
        {"career", {"notes.txt"}},
        {"kb:", {}},
        {"简历", {}},
    };
    for (const auto &[query, titles] : cases) {
        launcher.searchQuery = query;
        EXPECT_EQ(listed(launcher), titles) << qPrintable(query);
    }
    // The last query of the table is still set. It found nothing in English, but now the label is
    // Chinese and the same query matches, so that case has to stay last.
    interfaceLanguage() = u"zh"_s;
    EXPECT_THAT(listed(launcher), ElementsAre("Backend CV"));
    EXPECT_EQ(service.requestCount(), 0);
}

TEST_F(LauncherTest, ListsTheFirstEightAndFallsBackOnTheResumesOfTheLiveInterview)
{
    Choices choices;
    for (int i = 0; i < 12; ++i)
        choices.resumes.append({QString::number(i), u"CV %1"_s.arg(i)});
    app.options = choices;
    saveResume("Fetched");

    const LauncherModel launcher(app);
    // Read before the fetch has been answered, so the twelve choices of the live interview stand
    // in the list, cut to eight. The fetched resumes then replace them and are not added to them.
    EXPECT_THAT(listed(launcher), ElementsAre("CV 0", "CV 1", "CV 2", "CV 3", "CV 4", "CV 5", "CV 6", "CV 7"));
    ASSERT_EVENTUALLY(listed(launcher) == QStringList{"Fetched"});
}

TEST_F(LauncherTest, AFailedFetchKeepsItsListAndASupersededLoadWritesNothing)
{
    upload("old.txt");
    const LauncherModel launcher(app);
    ASSERT_EVENTUALLY(!launcher.loadingIndex);

    addKnowledge("New notes");
    const auto superseded = service.holdNext("GET /api/documents");
    app.notifyLibraryChanged();
    ASSERT_EVENTUALLY(superseded.reached());

    service.replaceNext("GET /api/documents", Reply::refusal(500, "Down"));
    app.notifyLibraryChanged();
    // The state changes within the notification, so waiting for it to end cannot succeed on the
    // old index.
    EXPECT_TRUE(launcher.loadingIndex);
    EXPECT_THAT(listed(launcher), ElementsAre("old.txt"));
    ASSERT_EVENTUALLY(!launcher.loadingIndex && superseded.abandoned());
    // Each source stands on its own: the knowledge fetch brought the new notes, while the refused
    // upload fetch kept old.txt from before.
    EXPECT_THAT(listed(launcher), ElementsAre("New notes", "old.txt"));
}

TEST_F(LauncherTest, ARowTakesTheBlankTabOrGoesToTheTabThatShowsIt)
{
    addOneOfEach();
    showPanel();
    window->fill(searchField, ".txt");
    window->click("design.txt");
    EXPECT_THAT(tabTitles(), ElementsAre("design.txt"));

    window->click("New Tab");
    EXPECT_TRUE(window->shows("Matching Files & Artifacts")) << "The query outlasts its tab.";
    window->click("notes.txt");
    window->click("New Tab");
    // Clicks the row by its label, because its title is now also the name of a tab. The file is
    // already open, so its tab is selected and the blank one stays.
    window->click("Uploaded");
    EXPECT_THAT(tabTitles(), ElementsAre("design.txt", "notes.txt", "New Tab"));
    EXPECT_TRUE(window->isSelected("design.txt"));
}

TEST_F(LauncherTest, WithoutAMatchOffersToBrowseAndOpensEachChosenFile)
{
    showPanel();
    window->fill(searchField, "nothing");
    EXPECT_TRUE(window->shows("No matching files found"));
    // No answer has been arranged for this dialog, so no file is chosen and the blank tab remains.
    window->click("Browse Local Files…");
    EXPECT_THAT(tabTitles(), ElementsAre("New Tab"));

    window->click("Clear");
    EXPECT_FALSE(window->shows("No matching files found") || window->shows("Recent Files"));
    dialogs.answers = {{files.write("a.txt"), files.write("b.txt"), files.write("c.txt")}};
    window->click("Local File");
    // The first file takes the blank tab and the other two add their own, which leaves three tabs
    // and no New Tab.
    ASSERT_EVENTUALLY(tabTitles() == QStringList({"a.txt", "b.txt", "c.txt"}));
    EXPECT_TRUE(dialogs.requests.last().allowsSeveral);
}

TEST_F(LauncherTest, ATileOpensTheFirstOfItsKindOrTheScreenOnWhichToMakeOne)
{
    // Nothing is stored yet, so each tile leads to the section where such an item can be made.
    LauncherModel launcher(app);
    launcher.triggerLauncherTile(LauncherTile::resume);
    EXPECT_EQ(app.section.value(), WorkspaceSection::resumes);
    launcher.triggerLauncherTile(LauncherTile::knowledge);
    EXPECT_EQ(app.section.value(), WorkspaceSection::library);

    const auto reload = [&] {
        app.notifyLibraryChanged();
        ASSERT_EVENTUALLY(!launcher.loadingIndex);
    };
    upload("guide.txt");
    reload();
    // Without a knowledge document the tile opens the upload. Once Notes exists, the same tile
    // prefers it, although guide.txt is still there.
    launcher.triggerLauncherTile(LauncherTile::knowledge);
    addKnowledge("Notes");
    saveResume("CV");
    reload();
    launcher.triggerLauncherTile(LauncherTile::knowledge);
    launcher.triggerLauncherTile(LauncherTile::resume);
    // Opens a tab although no career memory has been saved, where the resume and knowledge tiles
    // needed an item.
    launcher.triggerLauncherTile(LauncherTile::careerMemory);
    EXPECT_THAT(tabTitles(), ElementsAre("guide.txt", "Notes", "CV", "Career Memory"));
}

} // namespace
