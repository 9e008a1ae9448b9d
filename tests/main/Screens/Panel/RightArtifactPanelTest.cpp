/*
 * Drives the tabs of the right panel, first alone in a window and then beside the chat of the
 * whole application. The tests on the panel alone open artifacts through the application object
 * and click in the window, then compare what is drawn with the application's state. The last test
 * goes the user's way instead, from a dropped attachment to the closing of its tab.
 */
#include "PanelFixture.h"
#include "support/ApplicationFixture.h"
#include "support/SampleDocuments.h"
#include "support/ShownDocument.h"

using testing::ElementsAre;

namespace {

using TabBarTest = PanelFixture;

TEST_F(TabBarTest, ManyTabsScrollBehindTheButtonsWithTheActiveOneInSight)
{
    showPanel();
    // Taken while no file is open, as the mark that the tabs must neither cover nor push aside.
    const QRect expandButton = window->boundsOf("Expand Preview");
    const auto name = [](int i) { return u"A file with a name that is far too long for its tab %1.txt"_s.arg(i); };
    const auto open = [&](int i) { app.openDocumentArtifact(DesktopDocumentSource::localFile(files.write(name(i)))); };
    // A tab counts only when all of it lies between the window's left edge and the expand button.
    const auto isInSight = [&](const QString &words) {
        const QRect bounds = window->boundsOf(words);
        return bounds.left() >= 0 && bounds.right() < expandButton.left();
    };

    for (int i = 0; i < 6; ++i)
        open(i);
    EXPECT_TRUE(isInSight(name(5)) && isInSight("New Tab"));
    // Selecting a tab near the start scrolls back to it, which takes the last one out of sight.
    open(1);
    EXPECT_TRUE(isInSight(name(1)) && !isInSight(name(5)));
    EXPECT_EQ(window->boundsOf("Expand Preview"), expandButton);
}

TEST_F(TabBarTest, ClosingATabDoesNotSelectIt)
{
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        app.openDocumentArtifact(DesktopDocumentSource::localFile(files.write(name)));
    showPanel();
    // The first button belongs to a.txt, while c.txt, opened last, is the selected tab. A click
    // that also reached the tab would move the selection.
    window->click("Close Tab", 0);
    EXPECT_THAT(tabTitles(), ElementsAre("b.txt", "c.txt"));
    EXPECT_TRUE(window->isSelected("c.txt"));
    EXPECT_FALSE(window->find("Edit"));
}

TEST_F(TabBarTest, EditLeavesForTheArtifactsOwnScreen)
{
    // The tabs need no content for this.
    service.replaceAlways("GET /api/*/*", standin::Reply::refusal(500, "Down"));
    showPanel();
    const auto edit = [&](const Kind &kind) {
        app.openArtifact(kind, "Title", "doc.text", true);
        window->click("Edit");
        EXPECT_FALSE(app.rightPanelExpanded);
        return app.section.value();
    };

    EXPECT_EQ(edit(Kind::resume("r1")), WorkspaceSection::resumes);
    EXPECT_EQ(app.resumeTargetID.value(), "r1");
    EXPECT_EQ(edit(Kind::knowledgeDoc("k1")), WorkspaceSection::library);
    EXPECT_EQ(app.libraryTargetDocID.value(), "k1");
    // The section is the same as for the document before, so the library tab checked next is what
    // tells the two apart.
    EXPECT_EQ(edit(Kind::careerMemory()), WorkspaceSection::library);
    EXPECT_EQ(app.libraryTab.value(), LibraryTab::careerMemory);
}

struct PanelBesideChatTest : testing::Test, ApplicationFixture {};

TEST_F(PanelBesideChatTest, AnAttachmentOpensInThePanelWhichExpandsAndClosesWithItsLastTab)
{
    const ScratchFolder files;
    window.drop("Polish Resume", {writePdf(files.path("offer.pdf"), {"Dear Nora"})});
    window.click("Click to preview");
    drawnPdf(window.window());
    EXPECT_TRUE(window.shows("Viewing: offer.pdf"));

    window.click("Expand Preview");
    EXPECT_FALSE(window.shows("Viewing: offer.pdf"));
    app.sidebarCollapsed = true;
    window.click("Show Sidebar (Ctrl+\\)");
    EXPECT_FALSE(app.sidebarCollapsed);

    // The attachment has the one tab there is, so closing it closes the panel.
    window.click("Close Tab");
    EXPECT_FALSE(app.rightPanelOpen);
    window.click("Open File Preview Panel");
    // Opened again without a file, the panel starts on a new tab, which offers the career memory.
    EXPECT_TRUE(window.isSelected("New Tab") && window.shows("Career Memory"));
    window.click("Hide File Preview");
    EXPECT_FALSE(window.shows("Career Memory"));
}

} // namespace
