#include "ViewerFixture.h"

#include "Platform/Clipboard.h"
#include "Platform/Files.h"
#include "support/TestProcess.h"

#include <QAccessible>

using testing::ElementsAre;

namespace {

const std::string downloadRoute = "GET /api/documents/*/content";
const QString askAI = u"Ask AI About This Doc"_s;

using DocumentViewerTest = ViewerFixture;
using DocumentViewerOnDesktop = ViewerFixture;

} // namespace

TEST_F(DocumentViewerTest, AFailedDownloadOffersRetryAndALaterVisitComesFromTheCache)
{
    const Source notes = upload("notes.txt", "uploaded words");
    // Set before the viewer asks, and good for one request, so the retry further down gets the
    // real contents.
    service.replaceNext(downloadRoute, standin::Reply::refusal(500, "Storage is down."));
    show(notes);
    ASSERT_EVENTUALLY(window->shows("Preview Unavailable") && window->shows("Storage is down."));

    // Holding the reply keeps the load going for as long as the loading line is looked for;
    // otherwise it could be over before the check sees it.
    const standin::HeldReply download = service.holdNext(downloadRoute);
    window->click("Retry");
    ASSERT_EVENTUALLY(window->shows("Loading document preview…"));
    download.release();
    ASSERT_EVENTUALLY(window->shows("uploaded words"));

    window.reset();
    show(notes);
    ASSERT_EVENTUALLY(window->shows("uploaded words"));
    // The refused request and the retry make two. The visit in a new window adds none, so its
    // words come from what the retry stored.
    EXPECT_EQ(service.requestCount(downloadRoute), 2);
}

TEST_F(DocumentViewerTest, TheOldDocumentStaysDuringALoadButCannotBeHandedOut)
{
    showFile(files.write("old.txt", "old words"));
    ASSERT_EVENTUALLY(window->shows("old words"));

    const standin::HeldReply download = service.holdNext(downloadRoute);
    show(upload("slow.txt", "slow words"));
    ASSERT_EVENTUALLY(download.reached() && window->shows("Loading…"));
    EXPECT_TRUE(window->shows("slow.txt") && window->shows("old words"));
    // The new title already stands over the old words, so copying or asking now would hand out one
    // document's text under another's name.
    EXPECT_FALSE(window->isEnabled("Copy Text") || window->isEnabled(askAI));
    window->click("More");
    EXPECT_FALSE(window->isEnabled("Save As…") || window->isEnabled("Open with Default App"));
    window->press(Qt::Key_Escape);

    showFile(files.write("new.txt", "new words"));
    // Opening another file gives up the load in progress. The held reply is never released, and
    // its abandonment must not show up as a failed preview.
    ASSERT_EVENTUALLY(download.abandoned() && window->shows("new words"));
    EXPECT_FALSE(window->shows("Loading…") || window->shows("Preview Unavailable"));
    EXPECT_TRUE(window->isEnabled(askAI));
}

TEST_F(DocumentViewerTest, AMissingTextFileIsNotAnEmptyOne)
{
    showFile(files.path("later.txt"));
    ASSERT_EVENTUALLY(window->shows("Preview Unavailable"));
    // The same path now holds nothing but white space, so the retry has to tell a file that cannot
    // be read from one that has nothing to show.
    files.write("later.txt", " \n");
    window->click("Retry");
    ASSERT_EVENTUALLY(window->shows("Empty Document"));
}

TEST_F(DocumentViewerTest, AnArchiveOrOtherDataIsNotTakenForText)
{
    QByteArray archive = "PK\x03\x04\x14\x00\x00\x00\x08\x00";
    // Since 251 is prime, any 251 bytes in a row hold each value from 0 to 250 once, beginning 0,
    // 138, 25, 163. Zeros and bytes that are not valid UTF-8 are thus spread all through.
    for (int byte = 0; byte < 4000; ++byte)
        archive += char((byte * 7919) % 251);
    const QString notText = u"It is not a text document. You can still open it with its default app."_s;
    // The same bytes go under four names. By its name data.json would be a text, so the contents
    // have to decide.
    for (const char *name : {"bundle.zip", "tool", "disk.img", "data.json"}) {
        showFile(files.write(name, archive));
        ASSERT_EVENTUALLY(window->shows("No Preview for This File") && window->shows(notText)) << name;
        EXPECT_FALSE(window->shows("Empty Document"));
    }

    // FF FE is the byte order mark of little-endian UTF-16, and the loop adds the two bytes of
    // each letter as they lie in memory. Every second byte of these letters is zero, so zeros
    // alone must not make a file count as binary.
    QByteArray wide = "\xFF\xFE";
    for (const QChar letter : u"plain words"_s)
        wide += QByteArray::fromRawData(reinterpret_cast<const char *>(&letter), sizeof letter);
    showFile(files.write("wide.log", wide));
    ASSERT_EVENTUALLY(window->shows("plain words"));
    // Tabs, escape sequences and form feeds are control characters too, but a text file may hold
    // them and must still be shown.
    showFile(files.write("tabs.txt", "a\tb\x1b[1mc\f"));
    ASSERT_EVENTUALLY(window->shows("a\tb\x1b[1mc"));
}

TEST_F(DocumentViewerTest, TheTextTabSaysWhyAPdfHasNone)
{
    // Each file lacks text for its own reason: a password, a body that ends after the header,
    // 4,000,000 × 6 = 24 million bytes of drawing operators, and a page without words.
    const std::pair<QString, QString> cases[] = {
        {testFile("main/Services/Documents/fixtures/locked.pdf"), "PDF is password-protected: locked.pdf"},
        {files.write("damaged.pdf", "%PDF-1.4 and no more"), "Could not open PDF: damaged.pdf"},
        {files.write("bomb.pdf", onePagePdf(QByteArray("(a)Tj ").repeated(4'000'000))),
            "The PDF is too large to read its text within the memory allowed: bomb.pdf"},
        {writePdf(files.path("scan.pdf"), {""}),
            "This file may be an image-only scan. Switch back to Preview mode to view it."},
    };
    for (const auto &[path, why] : cases) {
        const QString reason = why;
        showFile(path);
        ASSERT_EVENTUALLY(!window->shows("Loading…") && !window->find("Loading document preview…"));
        window->click("Text");
        ASSERT_EVENTUALLY(window->shows("No Extractable Text") && window->shows(reason)) << reason.toStdString();
        // Puts the tab back, so the next file also opens in Preview and its reason is reached by
        // the same click.
        window->click("Preview");
    }
}

TEST_F(DocumentViewerTest, AnUploadWithoutAnExtensionIsReadByItsType)
{
    UploadedDocument document =
        *upload("offer", readFile(writePdf(files.path("offer.pdf"), {"Base salary"}))).as<UploadedDocument>();
    // The name has no extension to go by, so the format is stated here.
    document.type = "PDF";
    show(Source::remoteUploaded(document));
    window->click("Copy Text");
    EXPECT_EQ(clipboardText(), "Base salary");
    window->click("More");
    EXPECT_TRUE(window->shows("Save As…"));
    // The source is remote, so the menu can save a copy but has no local file to reveal.
    EXPECT_FALSE(window->shows("Reveal in File Manager"));
}

TEST_F(DocumentViewerTest, AskAISeedsTheChatWithTheBeginningOfTheText)
{
    // One character more than the chat is given. Each takes three bytes in UTF-8, so the file has
    // 30,001 × 3 = 90,003 bytes, and that full size is reported beside the shortened text.
    const QString content = QString(30'001, u'简');
    // The %2 in the name would be taken for a placeholder if the prompt were filled in by one arg
    // call after another; it has to come through unchanged.
    showFile(files.write("NOTES %2", content.toUtf8()));
    window->click(askAI);

    EXPECT_EQ(app.chatSeedPrompt.value(), "Please review and summarize the key points of \"NOTES %2\".");
    EXPECT_THAT(app.chatSeedDesktopFiles.value(),
        ElementsAre(DesktopContextFilePayload{"NOTES %2", "NOTES %2", "txt", content.first(30'000), {}, 90'003}));
}

/// What the Text tab shows of a file in a legacy encoding, or of one of combining marks, is what the chat is handed.
TEST_F(DocumentViewerTest, TheTextTabAndTheChatReadTheFileAsItWasWritten)
{
    const auto fixture = [](const QString &name) { return testFile("main/Services/Documents/fixtures/text/" + name); };
    const std::pair<QString, QString> cases[] = {
        {fixture("gbk.txt"), "求职信 我在北京工作了五年"},
        {fixture("big5.csv"), "姓名,城市,年資\n陳小明,台北,5\n林美華,高雄,3\n應徵職位,軟體工程師"},
        {fixture("references.html"), "It’s “great” — isn't it… © 2026 €5"},
    };
    for (const auto &[path, text] : cases) {
        showFile(path);
        ASSERT_EVENTUALLY(!window->shows("Loading…") && window->isEnabled(askAI));
        window->click(askAI);
        // The next check takes the first element, so the test has to stop here if there is none.
        ASSERT_EQ(app.chatSeedDesktopFiles.value().size(), 1);
        EXPECT_TRUE(app.chatSeedDesktopFiles.value()[0].content.startsWith(text)) << path.toStdString();
    }

    // The Text tab keeps 512,000 characters and the chat 30,000, of eight code units each at most.
    const QString marks = u"a"_s + QString(5'000'000, QChar(0x0301));
    showFile(files.write("marks.txt", marks.toUtf8()));
    ASSERT_EVENTUALLY(!window->shows("Loading…") && window->isEnabled(askAI));
    window->click(askAI);
    const DesktopContextFilePayload handed = app.chatSeedDesktopFiles.value().value(0);
    // To a reader the whole string is a single letter under five million accents, so a limit on
    // characters alone would not cut it. The limit on code units does: 30,000 × 8 = 240,000.
    EXPECT_TRUE(handed.content == marks.first(240'000));
    // The size is that of the text kept, 512,000 × 8 = 4,096,000 code units. The letter takes one
    // byte and each of the 4,095,999 accents two, which makes 8,191,999 bytes, while the file
    // itself has 10,000,001.
    EXPECT_EQ(handed.sizeBytes, marks.first(4'096'000).toUtf8().size());
}

TEST_F(DocumentViewerTest, TheMenuOpensRevealsSavesAndDeletes)
{
    QStringList calls;
    options = {.onDelete = [&] { calls << "delete"; }, .onClose = [&] { calls << "close"; }};
    FakeFileDialogs dialogs;
    // One answer for each of the two saves: the first path can be written, the second lies in a
    // folder that does not exist and brings up the failure message.
    dialogs.answers = {{files.path("copy.txt")}, {files.path("no/such/folder.txt")}};
    const QString path = files.write("notes.txt", "words");
    showFile(path);
    ASSERT_EVENTUALLY(window->shows("words"));

    for (const char *item :
        {"Open with Default App", "Reveal in File Manager", "Delete File", "Save As…", "Save As…"}) {
        window->click("More");
        window->click(item);
    }
    // Both saves have to be over before the copy is read below.
    ASSERT_EVENTUALLY(window->shows("Failed to save copy: ") && QFile::exists(files.path("copy.txt")));
    window->click("Close Detail");

    EXPECT_EQ(readFile(files.path("copy.txt")), "words");
    EXPECT_EQ(dialogs.requests.first().suggestedName, "notes.txt");
    EXPECT_THAT(desktop.opened, ElementsAre(QUrl::fromLocalFile(path)));
    EXPECT_THAT(desktop.revealed, ElementsAre(path));
    EXPECT_THAT(calls, ElementsAre("delete", "close"));
}

TEST_F(DocumentViewerTest, TheFullscreenSheetClosesOnEscapeAndOnTheWayToTheChat)
{
    options.allowFullscreen = true;
    showFile(files.write("notes.md", "words"));
    window->click("Expand Fullscreen");
    ASSERT_EVENTUALLY(window->find("Close") && window->find("Copy Text"));
    EXPECT_FALSE(window->find("Expand Fullscreen"));
    EXPECT_EQ(pageText(window->window()), "words");
    window->clickAt({400, 400}); // The page takes the keyboard.
    window->press(Qt::Key_Escape);

    window->click("Expand Fullscreen");
    window->click(askAI);
    // The button belongs to the viewer under the sheet, so finding it again means that asking has
    // closed the sheet.
    ASSERT_EVENTUALLY(window->find("Expand Fullscreen"));
    EXPECT_EQ(app.chatSeedDesktopSource.value(), "notes.md");
}

TEST_F(DocumentViewerTest, MarkdownInATabHasFloatingActionsInsteadOfTheToolbar)
{
    options.embeddedInTab = true;
    show(Source::markdown("Resume", "# Ada"));
    EXPECT_EQ(pageText(window->window()), "Ada");
    EXPECT_FALSE(window->shows("Markdown"));
    const WebDocumentWidget *page = &renderedPage(window->window());

    show(Source::markdown("Resume", "# Ada Lovelace"));
    EXPECT_EQ(pageText(window->window()), "Ada Lovelace");
    EXPECT_EQ(&renderedPage(window->window()), page) << "A refreshed text keeps its page, and so its scroll position.";
    // The copy is the markdown source with its # sign, not the words as the page renders them.
    window->click("Copy Text");
    EXPECT_EQ(clipboardText(), "# Ada Lovelace");
}

TEST_F(DocumentViewerTest, AVeryLongLineIsCopiedAsItStands)
{
    // The middle line is 5000 × 3 = 15,000 code units, as each emoji is a surrogate pair. If the
    // line is broken up for display, no break may get into the copy and no pair may be cut in two.
    const QString content = u"first\n"_s + u"x😀"_s.repeated(5000) + u"\nlast"_s;
    showFile(files.write("minified.js", content.toUtf8()));
    ASSERT_EVENTUALLY(window->shows("first"));
    window->clickAt({400, 300});
    window->press(QKeySequence::SelectAll);
    window->press(QKeySequence::Copy);
    EXPECT_TRUE(clipboardText() == content);
}

TEST_F(DocumentViewerTest, AnImageIsFittedAndZoomsWithinItsLimits)
{
    showFile(writePicture(files.path("large.png"), 1600, 1200));
    ASSERT_EVENTUALLY(window->shows("1600 × 1200 px"));
    // The height decides the fit: 580 × 1600 / 1200 is 773 after rounding down.
    EXPECT_EQ(window->boundsOf("Image Preview").size(), QSize(773, 580));

    showFile(writePicture(files.path("small.webp"), 200, 100));
    ASSERT_EVENTUALLY(window->shows("200 × 100 px"));
    for (int step = 0; step < 8; ++step)
        window->click("Zoom In");
    EXPECT_TRUE(window->shows("180%"));
    // 180% of 200 × 100. The small picture's 100% is therefore its own size, not the size of the
    // window.
    EXPECT_EQ(window->boundsOf("Image Preview").size(), QSize(360, 180));
    window->click("Reset Zoom");
    for (int step = 0; step < 3; ++step)
        window->click("Zoom Out");
    EXPECT_TRUE(window->shows("75%"));

    showFile(files.write("words.png", "not a picture"));
    ASSERT_EVENTUALLY(window->shows("Unable to Load Image"));
}

TEST_F(DocumentViewerTest, AnAnimatedGifPlays)
{
    showFile(files.write("wave.gif", animatedGif({40, 30}, Qt::red, Qt::blue, 5)));
    ASSERT_EVENTUALLY(window->shows("40 × 30 px"));
    const auto shownColour = [&] { return window->picture().pixelColor(window->boundsOf("Image Preview").center()); };
    // Red has to come round again after blue, so a picture that stands still cannot pass all three
    // steps.
    for (const QColor colour : {Qt::red, Qt::blue, Qt::red})
        ASSERT_EVENTUALLY(shownColour() == colour) << colour.name().toStdString();
}

TEST_F(DocumentViewerOnDesktop, AudioPlaysSeeksAndChangesSpeed)
{
    // Makes a tone of 600 seconds, which the player shows as 10:00.
    outputOf("sox", {"-n", "-r", "8000", files.path("take.wav"), "synth", "600", "sine", "440"});
    showFile(files.path("take.wav"));
    window->click("1x");
    window->click("1.25x");
    EXPECT_FALSE(window->shows("00:00"));
    window->click("Play");
    // Once 00:00 is gone the position has moved, so the sound is really playing and not just
    // loaded.
    ASSERT_EVENTUALLY(window->shows("10:00") && !window->shows("00:00"));
    window->click("Pause");
    window->click("Playback Position");
    // The click lands in the middle of the slider, half of 10:00. A pixel to either side moves the
    // time a little, so seconds around 05:00 are accepted.
    ASSERT_EVENTUALLY(window->shows("05:0") || window->shows("04:5"));
    QAccessibleInterface *position = QAccessible::queryAccessibleInterface(&window->get("Playback Position"));
    ASSERT_TRUE(position->valueInterface());
    // A quarter of 600 seconds is 150, or 02:30.
    position->valueInterface()->setCurrentValue(0.25);
    ASSERT_EVENTUALLY(window->shows("02:30") || window->shows("02:29"));
    EXPECT_THAT(position->text(QAccessible::Value).toStdString(), testing::MatchesRegex("02:(30|29) of 10:00"));
    EXPECT_TRUE(window->shows("1.25x") && window->find("Play"));

    showFile(files.write("noise.mp3", "not audio"));
    // Until the old length is gone, a click on Play could still reach the previous recording.
    ASSERT_EVENTUALLY(!window->shows("10:00"));
    window->click("Play");
    ASSERT_EVENTUALLY(window->shows("This audio can’t be played."));
}
