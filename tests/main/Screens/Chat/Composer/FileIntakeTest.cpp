/*
 * Follows files from a drop, a pick or a paste through reading to the chips and the sent turn. Two
 * lists are checked side by side: attachedLocalURLs holds the files that can be stored, and
 * attachedDesktopFiles holds those whose text could be read. A file without usable text is
 * therefore in the first list only. Reading is asynchronous, so the tests wait for it before they
 * look at either list.
 */
#include "ComposerFixture.h"
#include "Core/MainThread.h"
#include "Platform/Files.h"
#include "Services/Documents/DesktopDocumentSource.h"
#include "support/SampleDocuments.h"
#include "support/TestProcess.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

struct FileIntakeTest : testing::Test, ComposerFixture {};

TEST_F(FileIntakeTest, ADroppedFolderGoesWithTheTurnUnderItsOwnName)
{
    // Three files cover three cases: a.md is longer than the limit, b.TXT lies deeper and has an
    // upper-case suffix, and blank.md holds nothing but white space.
    folder.write("Notes/a.md", QByteArray(50'000, 'a'));
    folder.write("Notes/sub/b.TXT", "Second");
    folder.write("Notes/blank.md", " \n");
    drop({folder.path("Notes")});

    EXPECT_THAT(attachments.relativePaths(), UnorderedElementsAre("Notes/a.md", "Notes/sub/b.TXT"));
    // The blank file counts here but not among the relative paths above, as it can be stored but
    // has no text to send.
    EXPECT_EQ(attachments.attachedLocalURLs.value().size(), 3);
    // The text is cut to 40,000 characters, while the recorded size stays at the 50,000 bytes of
    // the file.
    EXPECT_THAT(attachments.attachedDesktopFiles.value(),
        testing::Contains(DesktopContextFilePayload{"Notes/a.md", "a.md", "md", QString(40'000, u'a'), {}, 50'000}));

    window.click("Send");
    const ChatTurn turn = answeredTurn();
    EXPECT_EQ(turn.desktopContext->sourceName, "Notes");
    EXPECT_EQ(turn.desktopContext->files.size(), 2);
    EXPECT_FALSE(window.shows("Save to Library"));
}

/// The turn carries the text that the Text tab shows: decoded as it was written, and cut where the characters run long.
TEST_F(FileIntakeTest, AFileGoesWithTheTurnAsItsTextReads)
{
    const auto fixture = [](const char *name) {
        return readFile(testFile(u"main/Services/Documents/fixtures/text/"_s + QLatin1StringView(name)));
    };
    // An "a" under 400,000 combining accents reads as one character but takes 400,001 UTF-16
    // units, so a limit on visible characters alone would let it all through. The checks below
    // expect 320,000 units once attached and 240,000 once sent.
    const QString marks = u"a"_s + QString(400'000, QChar(0x0301));
    drop({folder.write("Letters/求职信.txt", fixture("gbk.txt")), folder.write("Letters/名單.csv", fixture("big5.csv")),
        folder.write("Letters/page.html", fixture("references.html")),
        folder.write("Letters/marks.md", marks.toUtf8())});

    // Gives an empty string for a name that is not attached, so a missing file fails the
    // comparison instead of reading past the end.
    const auto content = [&](const QString &name) {
        const QList<DesktopContextFilePayload> files = attachments.attachedDesktopFiles.value();
        const auto file = std::ranges::find(files, name, &DesktopContextFilePayload::filename);
        return file == files.end() ? QString() : file->content;
    };
    EXPECT_EQ(content("求职信.txt"), "求职信 我在北京工作了五年");
    EXPECT_EQ(content("名單.csv"), "姓名,城市,年資\n陳小明,台北,5\n林美華,高雄,3\n應徵職位,軟體工程師");
    EXPECT_TRUE(content("page.html").startsWith("It’s “great” — isn't it… © 2026 €5"));
    // Compared inside EXPECT_TRUE, so a failure does not print two strings of 320,000 units.
    EXPECT_TRUE(content("marks.md") == marks.first(320'000));

    window.click("Send");
    const ChatTurn turn = answeredTurn();
    const auto sent =
        std::ranges::find(turn.desktopContext->files, u"marks.md"_s, &DesktopChatContextSnippet::filename);
    ASSERT_NE(sent, turn.desktopContext->files.end());
    EXPECT_TRUE(sent->content == marks.first(240'000));
}

TEST_F(FileIntakeTest, FilesOfOneNameStayApartAndNoneIsTakenTwice)
{
    // Each file needs a longer name than the last: the first is plan.md, the second takes its
    // folder to become Work/plan.md, and the third, for which both are taken, keeps its full path.
    const QStringList plans{
        folder.write("a/Desktop/plan.md"), folder.write("a/Work/plan.md"), folder.write("b/Work/plan.md")};
    pick("Attach Desktop Files", plans);
    // pick() does not wait, so the same three paths are dropped without knowing that the first
    // batch has been read. They must still count once.
    window.drop(entry, plans);
    waitUntilAttached();

    EXPECT_THAT(attachments.relativePaths(), ElementsAre("plan.md", "Work/plan.md", plans[2]));
    EXPECT_EQ(attachments.attachedLocalURLs.value(), plans);
    EXPECT_EQ(attachments.sourceName(), "Desktop");

    // The buttons share one label, so the index, counted from 0, picks the second file. Only
    // plans[1] may go.
    window.click("Remove plan.md", 1);
    EXPECT_THAT(attachments.attachedLocalURLs.value(), ElementsAre(plans[0], plans[2]));
}

TEST_F(FileIntakeTest, FilesWithoutTextCanOnlyBeStored)
{
    // Neither file is taken in, not even for storing: one is a dot file, the other has 33 MiB.
    drop({folder.write(".env"), folder.writeSparse("film.mov", 33 << 20)});
    EXPECT_TRUE(error().startsWith("No eligible files found"));

    // These yield no text but can still be stored. Saving is therefore offered, while organizing
    // and sending, which need text, are not. The earlier error is cleared too.
    drop({folder.write("damaged.pdf"), folder.write("slides.pptx")});
    EXPECT_EQ(error(), "");
    EXPECT_TRUE(window.shows("2 file(s) ready to store"));
    EXPECT_TRUE(window.isEnabled("Save to Library"));
    EXPECT_FALSE(window.shows("AI Organize"));
    EXPECT_FALSE(window.isEnabled("Send"));
}

TEST_F(FileIntakeTest, SaysWhyAFileThatAPasswordProtectsHasNoText)
{
    drop({folder.write("offer.docx", lockedDocx()), folder.write("notes.md", "Notes")});

    EXPECT_EQ(error(), "Word document is password-protected: offer.docx");
    EXPECT_THAT(attachments.relativePaths(), ElementsAre("notes.md"));
    // The locked document stays attached for storing, although it adds nothing to the turn.
    EXPECT_EQ(attachments.attachedLocalURLs.value().size(), 2);
}

TEST_F(FileIntakeTest, TellsOfFilesThatATurnCannotCarryAndTakesNoMoreThanThirty)
{
    const QStringList notes = writeNotes(40);
    drop(notes.first(13));
    EXPECT_TRUE(window.shows("(13 attached)"));
    // Four chips are shown and the other nine of the 13 are counted.
    EXPECT_TRUE(window.shows("+9 more"));
    // Leaves 12 files, which a turn can carry, so the warning has to go.
    window.click("Remove 1.md");
    EXPECT_FALSE(window.shows("Chat messages include"));

    // Adds 27 files to the 12 that are left. That would make 39, and the list stops at 30.
    drop(notes.sliced(13));
    EXPECT_EQ(attachments.attachedLocalURLs.value().size(), 30);
    EXPECT_TRUE(window.shows("(30 attached)"));

    window.click("Remove all files");
    EXPECT_FALSE(attachments.hasLocalFiles());
}

TEST_F(FileIntakeTest, FilesRemovedWhileOthersAreReadDoNotComeBack)
{
    const QStringList notes = writeNotes(4);
    drop(notes.first(2));

    // Calls the intake directly because drop() would wait until the reading is over.
    chat.intake.handleDroppedURLs(notes.sliced(2));
    // Runs once the new files are listed, which is before any of them has been read.
    const Subscription listed = observe(attachments.attachedLocalURLs, [&, done = false]() mutable {
        // The removals below change the observed list again, so only the first call may act.
        if (std::exchange(done, true))
            return;
        // Posted, so that the list is not changed from within its own change notification.
        postToMain([&] {
            // Removes one file that was read earlier, 1.md, and one still to be read, 3.md. When
            // the reading ends, 3.md must not be added and 1.md must not return.
            attachments.removeAttachedDesktopFile(attachments.attachedDesktopFiles.value().first());
            attachments.detach({notes[2]}, {});
        });
    });
    waitUntilAttached();
    EXPECT_THAT(attachments.relativePaths(), ElementsAre("2.md", "4.md"));
}

TEST_F(FileIntakeTest, PastingOutsideTheEntryPrefersFilesToAnImage)
{
    // The clipboard takes ownership in setMimeData(), so the object is not deleted here.
    auto *copied = new QMimeData;
    copied->setUrls({QUrl::fromLocalFile(folder.write("plan.md"))});
    copied->setImageData(filled(Qt::red));
    QGuiApplication::clipboard()->setMimeData(copied);

    // With the focus on a button, the paste does not go to the text entry first. The entry must
    // have the focus afterwards.
    window.get(plusButton).setFocus();
    window.press(QKeySequence::Paste);
    waitUntilAttached();
    EXPECT_THAT(attachments.relativePaths(), ElementsAre("plan.md"));
    EXPECT_TRUE(attachments.attachedImages.value().isEmpty());
    EXPECT_TRUE(window.hasFocus(entry));
}

TEST_F(FileIntakeTest, AChipOpensItsFileOrElseItsTextBesideTheChat)
{
    const QString path = folder.write("plan.md");
    drop({path});
    window.click("plan.md");
    EXPECT_TRUE(app.rightPanelOpen);
    EXPECT_EQ(app.activeRightTab()->kind.source, DesktopDocumentSource::localFile(path));

    EXPECT_TRUE(window.shows("Viewing: plan.md"));
    window.click("Exclude active preview from AI context");
    EXPECT_FALSE(window.shows("Viewing"));

    // These files come with their text and no local path, so the chip opens the text itself as
    // Markdown.
    app.openChatWithDesktopContext("Notes", sampleFiles(1, "Seeded"), {});
    window.click("1.md");
    EXPECT_EQ(app.activeRightTab()->kind.source, DesktopDocumentSource::markdown("1.md", "Seeded", "notes/1.md"));
}

} // namespace
