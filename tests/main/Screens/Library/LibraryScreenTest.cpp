/*
 * Drives the library page through its visible words, with clicks and typing in a window, and
 * checks the outcome on screen and in the model behind it. Every test starts from a model that has
 * loaded once, and one that adds documents through the repository loads again before it looks for
 * them. ASSERT_EVENTUALLY waits for work that finishes later, while a plain EXPECT states what
 * must hold at that very moment. Where requests are counted, forgetRequests() comes first, so that
 * only the step under test is measured.
 */
#include "Screens/Library/LibraryScreen.h"

#include "LibraryTesting.h"
#include "support/FakeDesktop.h"
#include "support/ScratchFolder.h"
#include "support/Views.h"

#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextEdit>

namespace {

struct LibraryScreenTest : testing::Test, LibraryModelFixture {
    // The body runs after the members below are built, so the page is already in its window when
    // the first load comes in.
    LibraryScreenTest() { await(model->loadAll()); }

    // The page gets a plain pointer to the model. The base builds the model before this member and
    // lets go of it afterwards; calling open() in a test would leave the window on the earlier
    // page.
    WindowDriver window{libraryPage(model.get()).owning(hold)};
    /// The recordings open a file dialog on Import Audio, which these answer or cancel.
    FakeFileDialogs dialogs;
    ScratchFolder files;
};

TEST_F(LibraryScreenTest, TheDocsTabAloneHasSubTabsAndHostedTabsHideThePageBanners)
{
    window.get("Career Memory");
    EXPECT_FALSE(window.shows("Knowledge Docs"));
    // Set straight on the model, so the banner needs no real save.
    model->infoMessage = verbatim(u"Career memory saved (v3)."_s);
    window.get("Career memory saved (v3).");

    for (const char *hosted : {"Recordings", "Q&A Cards"}) {
        window.click(hosted);
        ASSERT_EVENTUALLY(!window.shows("Career memory saved (v3).")) << hosted;
    }
    // The Q&A cards, shown last, have their lists.
    window.get("No Q&A Cards");
    service.forgetRequests();
    window.click("Docs");
    window.click("Desktop Files");
    // Hidden here but not cleared: the same message is back on Uploaded Files.
    EXPECT_FALSE(window.shows("Career memory saved (v3)."));
    window.click("Uploaded Files");
    window.get("Career memory saved (v3).");
    window.get("No Uploaded Files");
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(LibraryScreenTest, TheRecordingsHeaderActsOnTheRecordingsShownAndShowsTheirUpload)
{
    app.libraryTab = LibraryTab::recordings;
    window.get("No Recordings");
    service.forgetRequests();
    window.click("Refresh");
    ASSERT_EVENTUALLY(!service.requests("GET /api/interview-recordings").empty());

    // The hold must be in place before the click, as it keeps the upload unfinished long enough to
    // see its progress.
    const auto upload = service.holdNext("POST /api/interview-recordings");
    dialogs.answers = {{files.write(u"Onsite.m4a"_s, QByteArray(20000, 'x'))}};
    window.click("Import Audio");
    ASSERT_EVENTUALLY(upload.reached());
    // The percentage isn't known beforehand, so the button is found by pattern, and anew on each
    // call because its title may change in between.
    const auto uploadTitle = [this] {
        const QStringList shown = window.texts().filter(QRegularExpression(u"^Uploading \\d+%$"_s));
        return shown.isEmpty() ? QString() : shown.first();
    };
    ASSERT_EVENTUALLY(!uploadTitle().isEmpty());
    EXPECT_FALSE(window.isEnabled(uploadTitle()));
    EXPECT_TRUE(window.isEnabled("Refresh"));
    upload.release();
    window.get("Onsite");
    window.get("Import Audio");
    EXPECT_TRUE(window.isEnabled("Import Audio"));
}

TEST_F(LibraryScreenTest, TheConflictOffersTheLatestOnlyOnItsOwnTab)
{
    // The conflict belongs to career memory, the error message to the whole page: Docs shows the
    // words without the offer, and dismissing them there must not settle the conflict.
    model->memory.conflict = true;
    model->errorMessage = verbatim(u"Stale"_s);
    window.get("Reload Latest");
    window.click("Docs");
    window.get("Stale");
    EXPECT_FALSE(window.shows("Reload Latest"));
    window.click("Dismiss");
    EXPECT_TRUE(model->memory.conflict);
}

TEST_F(LibraryScreenTest, TheCardsBesideTheEditorHaveNoPreview)
{
    addDocument("Retro", {}, u"Went well:\nthe cut-over."_s);
    app.libraryTab = LibraryTab::documents;
    await(model->loadAll());
    // The editor keeps the line break and the preview turns it into a space, so this exact text
    // can only be the preview's.
    const QString preview = u"Went well: the cut-over."_s;
    ASSERT_EVENTUALLY(window.texts().contains(preview));

    window.click("Retro");
    ASSERT_EVENTUALLY(model->knowledge.draft.isOpen && !window.texts().contains(preview));
    window.click("Close Detail");
    ASSERT_EVENTUALLY(window.texts().contains(preview));
}

TEST_F(LibraryScreenTest, APreviewIsTheTextAfterTheTitleWithoutItsMarks)
{
    struct Case {
        const char *content, *preview;
    };
    // A first line that repeats the title "Retro" is dropped, with or without its heading mark.
    // Another heading stays and gets a colon: "## Week 3" becomes "Week 3:". Links and struck-out
    // words keep their text, and line breaks become single spaces.
    const Case cases[]{
        {"# Retro\n\n**Went** well: the `cut-over` and [its notes](https://example.com/n).\n\n- Keep *pairing*",
            "Went well: the cut-over and its notes. Keep pairing"},
        {"Retro\n> Quoted _first_ line\n\n1. One\n2. Two", "Quoted first line One Two"},
        {"## Week 3\nShip ~~never~~ soon", "Week 3: Ship never soon"},
    };
    for (const Case &sample : cases)
        addDocument("Retro", {}, QString::fromUtf8(sample.content));
    app.libraryTab = LibraryTab::documents;
    await(model->loadAll());
    for (const Case &sample : cases)
        ASSERT_EVENTUALLY(window.texts().contains(QString::fromUtf8(sample.preview))) << sample.preview;
    EXPECT_FALSE(window.texts().join(u'\n').contains(u"#"_s));
    EXPECT_FALSE(window.texts().join(u'\n').contains(u"**"_s));
}

TEST_F(LibraryScreenTest, ANewDocumentIsWrittenAndSavedInTheEditor)
{
    app.libraryTab = LibraryTab::documents;
    window.click("New Doc");
    // A title of spaces alone counts as none.
    window.fill("Document title…", "   ");
    EXPECT_FALSE(window.isEnabled("Save"));
    window.fill("Document title…", "Retros");
    window.click("Split");
    window.click("Edit");
    window.click("Save");
    window.get("Document saved.");
    window.get("To Q&A Cards");
    window.click("Delete Document");
    window.get("Delete this knowledge document?");
    window.click("Cancel");
    EXPECT_TRUE(model->knowledge.draft.isOpen);
}

TEST_F(LibraryScreenTest, AReloadLeavesTheOpenEditorAsItWas)
{
    const KnowledgeDoc doc = addDocument("Notes", {}, u"Line one\nLine two\n"_s.repeated(200));
    app.libraryTab = LibraryTab::documents;
    await(model->loadAll());
    window.click("Notes");
    QTextEdit *longest = nullptr;
    ASSERT_EVENTUALLY((longest = [&]() -> QTextEdit * {
        for (QTextEdit *editor : window.window().findChildren<QTextEdit *>()) {
            if (editor->toPlainText().startsWith(u"Line one"_s))
                return editor;
        }
        return nullptr;
    }()));
    // Becomes null if the editor is destroyed, so a reload that builds a new editor with the same
    // text is still caught.
    const QPointer<QTextEdit> editor = longest;
    QTextCursor cursor = editor->textCursor();
    // Well inside the 3600 characters of the document; the five letters typed next move the cursor
    // to 1239.
    cursor.setPosition(1234);
    editor->setTextCursor(cursor);
    editor->insertPlainText(u"typed"_s);
    // Read after the typing, since moving the cursor and inserting text may scroll.
    const int scrolled = editor->verticalScrollBar()->value();

    service.forgetRequests();
    app.notifyLibraryChanged();
    // Proves that the notice itself made the page fetch both lists; the load awaited below then
    // gives a definite end to check after.
    ASSERT_EVENTUALLY(
        !service.requests("GET /api/knowledge").empty() && !service.requests("GET /api/documents").empty());
    await(model->loadAll());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->textCursor().position(), 1239);
    EXPECT_EQ(editor->verticalScrollBar()->value(), scrolled);
    EXPECT_TRUE(model->knowledge.draft.content.value().contains(u"typed"_s));
    EXPECT_EQ(model->knowledge.draft.id.value(), doc.id);
}

} // namespace
