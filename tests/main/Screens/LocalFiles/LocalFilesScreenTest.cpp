/*
 * Drives the local files page as a user would, clicking, typing and dropping files, and reads the
 * result from its visible text. The page, the header actions and the manager share one app, so a
 * change made through one shows in the others. Folder scans and requests finish later, hence the
 * waits before most checks that depend on them. The last test needs no window and checks only how
 * the console's height is limited.
 */
#include "Screens/LocalFiles/LocalFilesScreen.h"

#include "Design/Kit.h"
#include "Platform/Files.h"
#include "Screens/LocalFiles/ConsoleCards.h"
#include "Services/LocalContext/LocalContextManager.h"
#include "support/ScratchFolder.h"
#include "support/Views.h"
#include "support/WorkspaceFixture.h"

#include <QDir>

namespace {

struct LocalFilesScreenTest : testing::Test, WorkspaceFixture {
    LocalContextManager &manager() const { return *app.localContext; }

    void authorize(const QString &folder) { await(manager().addFolderURLs({files.path(folder)}, false)); }

    ScratchFolder files;
    // Built before any folder is authorised, so a test begins at the welcome and sees folders
    // arrive in an open page.
    WindowDriver page{localFilesScreen(app), {1180, 760}};
};

TEST_F(LocalFilesScreenTest, TheDesktopOnceConnectedTurnsTheWelcomeIntoItsFiles)
{
    const QString desktop = DesktopFolderScanner::defaultDesktopURL();
    ASSERT_TRUE(QDir().mkpath(desktop));
    // Opening for writing creates the file, and the resize gives it four bytes so that it is not
    // empty. The hidden .env must be left out of the list.
    for (const QString name : {"plan.md", "resume.md", ".env"})
        QFile(desktop + u'/' + name).open(QIODevice::WriteOnly) && QFile(desktop + u'/' + name).resize(4);
    EXPECT_TRUE(page.shows("Connect Desktop Files to Build Your Library"));
    EXPECT_TRUE(page.shows("Work Memory MCP"));
    // On the welcome the console has no button to expand it; that comes with the list of files.
    EXPECT_FALSE(page.find("Expand"));

    page.click("Connect & Scan Desktop");
    ASSERT_EVENTUALLY(page.shows("resume.md") && page.shows("plan.md"));
    EXPECT_TRUE(page.shows("Authorized Folders"));
    EXPECT_FALSE(page.shows(".env"));
    EXPECT_EQ(page.texts().count("Desktop"), 1); // the folder, and no button to authorise it
    EXPECT_TRUE(page.shows("2 of 2 selected"));
    EXPECT_TRUE(page.shows("Pending (2)"));

    page.click("Remove Folder");
    EXPECT_TRUE(page.shows("Connect Desktop Files to Build Your Library"));
}

TEST_F(LocalFilesScreenTest, TheHostsHeaderConnectsTheDesktopAndThenRescansIt)
{
    const QString desktop = DesktopFolderScanner::defaultDesktopURL();
    ASSERT_TRUE(QDir().mkpath(desktop));
    writeFile(desktop + u"/plan.md"_s, "plan");
    // The host shows these actions outside the page, so they get a window of their own and reach
    // the page only through the app.
    WindowDriver header{row(hostedDesktopFiles(app).headerActions), {400, 80}};
    header.click("Connect Desktop");
    ASSERT_EVENTUALLY(page.shows("plan.md") && header.isEnabled("Rescan"));

    writeFile(desktop + u"/resume.md"_s, "resume");
    header.click("Rescan");
    ASSERT_EVENTUALLY(page.shows("resume.md"));
    // Rescanning must find the new file without authorising the same folder twice.
    EXPECT_EQ(manager().folders.value().size(), 1);
}

TEST_F(LocalFilesScreenTest, ABoxChoosesAFileAndARowShowsIt)
{
    files.writeDated("Work/newer.md", QDateTime::currentDateTimeUtc().addSecs(-60));
    files.writeDated("Work/older.md", QDateTime::currentDateTimeUtc().addSecs(-120));
    authorize("Work");
    ASSERT_EVENTUALLY(page.shows("2 of 2 selected"));

    page.click("Clear");
    EXPECT_TRUE(page.shows("0 of 2 selected"));
    EXPECT_FALSE(page.find("Clear"));
    for (const auto *action : {"AI Organize", "Import Raw", "Ask AI"})
        EXPECT_FALSE(page.isEnabled(action)) << action;

    // Clicking the row only previews the file; the box, labelled "Choose" and the name, is what
    // selects it.
    page.click("older.md");
    EXPECT_TRUE(page.shows("0 of 2 selected"));
    EXPECT_EQ(app.localContext->selectedIDs.value().size(), 0);
    page.click("Choose older.md");
    EXPECT_TRUE(page.shows("1 of 2 selected"));
    EXPECT_TRUE(page.isEnabled("AI Organize"));
    EXPECT_TRUE(page.isSelected("Choose older.md"));
    EXPECT_FALSE(page.isSelected("Choose newer.md"));

    page.fill("Search local files…", "zzz");
    EXPECT_TRUE(page.shows("No Matching Files"));
    EXPECT_TRUE(page.shows("Select a File to Preview"));
    // Both numbers cover listed files only, so the selected older.md is not counted while the
    // search hides it.
    EXPECT_TRUE(page.shows("0 of 0 selected"));
    page.click("Clear Search");
    // Selects whatever is pending, so newer.md joins older.md.
    page.click("Pending");
    EXPECT_TRUE(page.shows("2 of 2 selected"));
}

TEST_F(LocalFilesScreenTest, DroppedFilesOnTheWelcomeAreAuthorisedAndChosenAlone)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    files.writeDated("Inbox/offer.md", now.addSecs(-60));
    const QString cv = files.writeDated("Inbox/cv.md", now.addSecs(-120));
    files.writeDated("Inbox/notes.md", now.addSecs(-180));

    page.drop("Connect Desktop Files to Build Your Library", {cv, files.path("Inbox/notes.md")});
    ASSERT_EVENTUALLY(page.shows("Selected 2 dropped file(s)."));
    // The whole folder is authorised and its three files listed, but only the two dropped are
    // chosen; offer.md stays out although it is the newest.
    EXPECT_TRUE(page.shows("2 of 3 selected"));
    EXPECT_TRUE(page.isSelected("Choose cv.md") && page.isSelected("Choose notes.md"));
    EXPECT_FALSE(page.isSelected("Choose offer.md"));
}

TEST_F(LocalFilesScreenTest, TheResultLeadsToWhatOrganisingMade)
{
    files.write("Work/resume.md");
    authorize("Work");
    ASSERT_EVENTUALLY(page.shows("1 of 1 selected"));
    page.click("AI Organize");
    ASSERT_EVENTUALLY(page.shows("Organized: Work"));
    EXPECT_TRUE(page.shows("Organized 1 knowledge docs."));
    EXPECT_TRUE(page.shows("Synced"));
    EXPECT_TRUE(page.shows("Saved 1 Resume(s)"));

    page.click("Open Docs →");
    EXPECT_EQ(app.section.value(), WorkspaceSection::library);
    EXPECT_EQ(app.libraryDocsSubTab.value(), LibraryDocsSubTab::knowledge);
    // Copied here because the next click replaces the target: first it is the folder, then the
    // document made from the file.
    const std::optional<QString> folder = app.libraryTargetDocID;
    page.click("resume");
    EXPECT_NE(app.libraryTargetDocID.value(), folder);
    page.click("Memory Updated (v1)");
    EXPECT_EQ(app.libraryTab.value(), LibraryTab::careerMemory);
    page.click("Saved 1 Resume(s)");
    EXPECT_EQ(app.section.value(), WorkspaceSection::resumes);
}

TEST_F(LocalFilesScreenTest, TheBannerShowsThePagesErrorFirstAndClosingItClearsBoth)
{
    files.write("Work/a.md");
    authorize("Work");
    ASSERT_EVENTUALLY(page.shows("1 of 1 selected"));
    // Set on the manager, not on the page's model: the banner shows it only while the page has no
    // error of its own.
    manager().errorMessage = verbatim(u"Folder no longer exists."_s);
    EXPECT_TRUE(page.shows("Folder no longer exists."));

    service.replaceNext("POST /api/memory/api-keys", standin::Reply::refusal(503, "Offline."));
    page.click("Expand");
    page.click("Copy MCP");
    ASSERT_EVENTUALLY(page.shows("Offline."));
    EXPECT_FALSE(page.shows("Folder no longer exists."));
    page.click("Dismiss");
    // Were only the page's error cleared, the manager's older one would come back into view.
    EXPECT_FALSE(page.shows("Offline.") || page.shows("Folder no longer exists."));

    // The refusal was for one request, so the same button now succeeds.
    page.click("Copy MCP");
    ASSERT_EVENTUALLY(page.shows("Copied standard MCP setup for Codex CLI."));
    EXPECT_TRUE(page.shows("Ready with key qvm_"));
    EXPECT_TRUE(page.shows("export QUORVANTA_MEMORY_KEY"));
    page.click("Direct Prompt");
    EXPECT_TRUE(page.shows("API Base:"));
    page.click("Collapse");
    EXPECT_FALSE(page.shows("API Base:"));
    // Collapsed, the card shows the key masked.
    EXPECT_TRUE(page.shows("****"));
}

TEST_F(LocalFilesScreenTest, AShortWindowScrollsTheCardsRatherThanCutOffThePreview)
{
    files.write("Work/notes.md", "# Notes");
    authorize("Work");
    WindowDriver shortPage{localFilesScreen(app), {900, 540}};
    ASSERT_EVENTUALLY(shortPage.shows("notes.md"));
    // A search with no match empties the preview, so its placeholder title is what has to fit in
    // the short window.
    shortPage.fill("Search local files…", "zzz");
    const QWidget &title = shortPage.get("Select a File to Preview");
    // Mapped to the window's coordinates, so that a title pushed below the bottom edge falls
    // outside the rectangle checked next.
    const QRect shown(title.mapTo(&shortPage.window(), QPoint()), title.size());
    EXPECT_TRUE(shortPage.window().rect().contains(shown)) << shown.bottom();
}

TEST(LocalFilesConsoleTest, GrowsWithTheColumnWithinLimits)
{
    // The limit grows more slowly than the column: 200 more, from 400 to 600, adds 110, and the
    // next 300 add only 70.
    for (const auto &[offered, limit] : {std::pair{400, 180}, {600, 290}, {900, 360}})
        EXPECT_EQ(consoleHeightLimit(offered), limit) << offered;
}

} // namespace
