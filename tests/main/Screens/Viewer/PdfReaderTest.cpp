/*
 * Drives the PDF reader in a window and judges it by what appears there: page counters and zoom
 * figures are read as texts, while search hits and selections are found by the colour they are
 * painted in. The files are made on the spot, from simple pages of words to a document with links
 * written object by object. For a page built to take up far too much memory, the process's own
 * figures and its helper programs are read from /proc. The last test calls the search directly,
 * without a window.
 */
#include "ViewerFixture.h"

#include "Platform/Clipboard.h"
#include "Screens/Viewer/Pdf/PdfWidget.h"
#include "Services/Documents/PdfSearch.h"
#include "support/TestProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using testing::ElementsAre;

namespace {

const QString searchField = u"Find in PDF…"_s;
// All 32 bits of a pixel are compared with these, alpha included, so each has to be the colour as
// it ends up on the screen.
constexpr QRgb matchColor = 0xFFFFEB85;
constexpr QRgb activeMatchColor = 0xFFFFAB5E;
constexpr QRgb selectionColor = 0xFFF4D2C4;

struct PdfReaderTest : ViewerFixture {
    void open(const QStringList &pages)
    {
        // Each call writes to the same path, so a second call in a test shows new contents under a
        // name already used.
        showFile(writePdf(files.path("report.pdf"), pages));
        drawnPdf(window->window());
    }

    /// What is painted in this colour.
    QRect areaIn(QRgb color) const
    {
        const QImage picture = window->picture();
        // Starts as a null rectangle, which adds nothing to a union. If no pixel matches it stays
        // invalid, and callers test for that; several patches of one colour come back as a single
        // rectangle around them all.
        QRect area;
        // Looking at every second pixel both ways reads a quarter of the picture. An edge of the
        // result may therefore be one pixel short.
        for (int y = 0; y < picture.height(); y += 2) {
            for (int x = 0; x < picture.width(); x += 2) {
                if (picture.pixel(x, y) == color)
                    area |= QRect(x, y, 1, 1);
            }
        }
        return area;
    }

    // Compares whole texts, so "1 / 3" is not found inside "11 / 3".
    bool reads(const QString &figure) const { return window->texts().contains(figure); }
};

/// A figure of this process's memory, such as "VmRSS" (what it holds now) or "VmHWM" (the most it has held), in bytes.
qint64 ownMemory(const QByteArray &figure)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The colon keeps a name from matching a longer one that begins with it. From "VmRSS:
        // 2048 kB" the number 2048 is taken and multiplied by 1024, which gives 2,097,152 bytes.
        if (line.startsWith(figure + ':'))
            return line.sliced(figure.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

/// The helper programs that this process has running to draw pages.
int pageHelpers()
{
    int count = 0;
    for (const QString &process : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        QFile stat(u"/proc/%1/stat"_s.arg(process));
        // Directories that belong to no process may lack this file, and a process may have ended
        // since the listing; both are passed over.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state parent ..."
        const QByteArray line = stat.readAll();
        // A program's name may itself hold spaces and brackets, so fields are counted from the
        // last bracket. In "812 (pdf-pages) S 640 1" the rest begins with "S", and field 1 is the
        // parent, 640.
        const QList<QByteArray> rest = line.sliced(line.lastIndexOf(')') + 2).split(' ');
        count += line.contains("(pdf-pages)") && rest.value(1).toLongLong() == QCoreApplication::applicationPid();
    }
    return count;
}

} // namespace

TEST_F(PdfReaderTest, PagesTurnByButtonAndByScrolling)
{
    open({"Alpha", "Beta", "Gamma"});
    // There is no page before the first, so the counter has to stay where it is.
    window->click("Previous Page");
    EXPECT_TRUE(reads("1 / 3"));
    window->click("Next Page");
    ASSERT_EVENTUALLY(reads("2 / 3") && window->shows("Beta"));

    window->click("Text");
    EXPECT_FALSE(window->find("Zoom In"));
    window->click("Preview");
    // The wheel is aimed at the word Beta on the page, so the page has to be drawn again first.
    drawnPdf(window->window());
    window->wheel("Beta", 1);
    EXPECT_TRUE(reads("2 / 3")) << "The view comes back where it was left.";
    window->wheel("Beta", -6);
    ASSERT_EVENTUALLY(reads("1 / 3"));
}

TEST_F(PdfReaderTest, ZoomStopsAtItsLimitsAndResetsToTheFittedScale)
{
    open({"Alpha", "Beta", "Gamma"});
    window->click("Next Page");
    EXPECT_TRUE(reads("144%"));
    window->click("Zoom In");
    EXPECT_TRUE(reads("170%"));
    for (const auto &[button, limit] : {std::pair("Zoom In", "400%"), std::pair("Zoom Out", "40%")}) {
        // Fifteen clicks are enough to get from one limit to the other, and clicks beyond a limit
        // must change neither the figure nor the page.
        for (int step = 0; step < 15; ++step)
            window->click(button);
        EXPECT_TRUE(reads(limit) && reads("2 / 3")) << limit;
    }
    window->click("Reset Zoom");
    // The fitted scale was 144% in the larger window. Reaching 100% without another click shows
    // that after a reset the scale follows the window again.
    window->resize({638, 640});
    ASSERT_EVENTUALLY(reads("100%"));
}

TEST_F(PdfReaderTest, SearchHighlightsWrapsAroundAndSurvivesTextMode)
{
    open({"The Budget and the budget", "Nothing here", "Nothing here", "年度预算 BUDGET"});
    window->click("Search in PDF");
    // The blanks must be ignored: of the three hits, only the first has one on both sides.
    // Capitals do not matter either.
    window->type(" budget ");
    ASSERT_EVENTUALLY(reads("1 / 3") && areaIn(activeMatchColor).isValid() && areaIn(matchColor).isValid());
    EXPECT_LT(areaIn(activeMatchColor).right(), areaIn(matchColor).left());

    // Going back from the first hit wraps round to the third, which also brings page four into
    // view.
    window->click("Previous");
    ASSERT_EVENTUALLY(reads("3 / 3") && reads("4 / 4") && areaIn(activeMatchColor).isValid());
    window->click("Next");
    ASSERT_EVENTUALLY(reads("1 / 3") && reads("1 / 4"));

    window->click("Text");
    window->click("Preview");
    ASSERT_EVENTUALLY(reads("1 / 3") && areaIn(activeMatchColor).isValid());

    window->fill(searchField, "absent");
    ASSERT_EVENTUALLY(window->shows("No matches"));
    window->fill(searchField, "预算");
    // With a single hit the search has nowhere else to go and stays at 1 / 1.
    window->press(Qt::Key_Return);
    ASSERT_EVENTUALLY(reads("1 / 1") && reads("4 / 4") && areaIn(activeMatchColor).isValid());
    window->click("Close");
    ASSERT_EVENTUALLY(!areaIn(activeMatchColor).isValid() && !window->find(searchField));
}

TEST_F(PdfReaderTest, TextIsSelectedAndCopied)
{
    open({"one two three\nfour five six\nseven", "eight"});
    window->click("Search in PDF");
    window->type("five");
    ASSERT_EVENTUALLY(areaIn(activeMatchColor).isValid());
    // The search only serves to learn where the word lies in the window, so that the mouse can be
    // aimed at it.
    const QRect five = areaIn(activeMatchColor);
    // Waits for the words, since the clipboard may still hold the previous copy just after the key
    // press.
    const auto copies = [&](const QString &words) {
        window->press(QKeySequence::Copy);
        return waitUntil([&] { return clipboardText() == words; });
    };

    // Starts in the left margin above the word's line and ends at the word's right edge, so the
    // first line is taken whole and the second up to "five".
    window->drag({30, five.top() - 60}, {five.right(), five.center().y()});
    EXPECT_TRUE(copies("one two three\nfour five")) << clipboardText().toStdString();
    // An empty area has its top at 0, which would pass the first comparison, so it has to be valid
    // as well.
    ASSERT_EVENTUALLY(areaIn(selectionColor).top() < five.top() && areaIn(selectionColor).isValid());
    QTest::mouseDClick(window->window().windowHandle(), Qt::LeftButton, {}, five.center());
    EXPECT_TRUE(copies("five")) << clipboardText().toStdString();
    window->press(QKeySequence::SelectAll);
    EXPECT_TRUE(copies("one two three\nfour five six\nseven\neight")) << clipboardText().toStdString();
}

TEST_F(PdfReaderTest, ALockedDamagedOrMissingFileSaysSo)
{
    for (const QString &path : {testFile("main/Services/Documents/fixtures/locked.pdf"),
             files.write("damaged.pdf", "%PDF-1.4 and no more"), files.path("missing.pdf")}) {
        // A readable document is open before each bad one, so the message has to replace pages and
        // buttons already there.
        open({"Alpha"});
        showFile(path);
        ASSERT_EVENTUALLY(window->shows("Unable to Open PDF")) << path.toStdString();
        EXPECT_FALSE(window->find("Next Page"));
    }
}

TEST_F(PdfReaderTest, APageThatWouldTakeGigabytesIsRefusedWithoutTakingThem)
{
    open({"Alpha"});
    const QString bomb = files.write("bomb.pdf", textBombPdf(256));
    EXPECT_LT(QFileInfo(bomb).size(), 64 << 10);
    const qint64 before = ownMemory("VmRSS");
    // Every turn of the wait measures the memory anew. qFatal ends the whole test program, not
    // just this test.
    const auto refused = [&] {
        // Beyond this the machine would suffer before the test fails.
        if (ownMemory("VmRSS") - before > qint64(1) << 30)
            qFatal("The viewer took more than a gigabyte for one page.");
        return window->shows("This PDF is too large to display.");
    };

    showFile(bomb);
    ASSERT_EVENTUALLY(refused());
    // The peak is used here, not the present figure, so memory taken and given back during the
    // load counts too. The allowance is 200 MiB.
    EXPECT_LT(ownMemory("VmHWM") - before, 200 << 20);
    EXPECT_FALSE(window->find("Next Page"));
    ASSERT_EVENTUALLY(pageHelpers() == 0) << "The document is closed, and its memory given back.";
    window->click("Text");
    window->click("Preview");
    EXPECT_TRUE(window->shows("This PDF is too large to display."));

    // A page's words come from their own helper, after its picture, and later still on a busy machine.
    open({"Beta"});
    ASSERT_EVENTUALLY(window->shows("Beta"));
}

TEST_F(PdfReaderTest, LinksLeadToTheirPageOrToTheBrowser)
{
    // Four links side by side, each a quarter of the page wide.
    const auto annotation = [](int quarter, const QByteArray &to) {
        // The page is 600 wide, so quarter 1 gives the rectangle from 150 to 300.
        return "<</Type/Annot/Subtype/Link/Rect[" + QByteArray::number(quarter * 150) + " 0 "
            + QByteArray::number(quarter * 150 + 150) + " 800]" + to + ">>";
    };
    const QByteArray page = "<</Type/Page/Parent 2 0 R/Resources<</Font<</F 7 0 R>>>>/Contents ";
    // The objects refer to each other by their place in this list, counted from one: the pages are
    // 3 and 4, the font is 7 and the links are 8 to 11. An object put in between would shift every
    // reference to those after it.
    const QString path = files.write("links.pdf",
        pdfOf({
            "<</Type/Catalog/Pages 2 0 R/Names<</Dests<</Names[(terms) [4 0 R/XYZ 0 300 0]]>>>>>>",
            "<</Type/Pages/Count 2/Kids[3 0 R 4 0 R]/MediaBox[0 0 600 800]>>",
            page + "5 0 R/Annots[8 0 R 9 0 R 10 0 R 11 0 R]>>",
            page + "6 0 R>>",
            pdfStream("BT /F 10 Tf 20 700 Td (Contents) Tj 440 0 Td (bank.example) Tj ET"),
            pdfStream("BT /F 20 Tf 40 700 Td (Terms) Tj ET"),
            "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>",
            annotation(0, "/Dest(terms)"),
            annotation(1, "/A<</S/URI/URI(https://example.com/offer)>>"),
            annotation(2, "/A<</S/URI/URI(file:///etc/passwd)>>"),
            annotation(3, "/A<</S/URI/URI(https://elsewhere.example/login)>>"),
        }));
    showFile(path);
    const PdfWidget &pdf = drawnPdf(window->window());
    const auto inQuarter = [&](int quarter) {
        const QWidget &pages = *pdf.viewport();
        // The middle of a quarter: in a view 800 wide these are 100, 300, 500 and 700.
        return pages.mapTo(&window->window(), QPoint(int((quarter + 0.5) * pages.width() / 4), 150));
    };

    window->clickAt(inQuarter(0));
    ASSERT_EVENTUALLY(reads("2 / 2"));
    window->click("Previous Page");
    ASSERT_EVENTUALLY(reads("1 / 2"));
    window->clickAt(inQuarter(1));
    window->clickAt(inQuarter(2));
    ASSERT_EVENTUALLY(!desktop.opened.isEmpty());
    // Gives a wrongly opened file link time to arrive before the list is checked to hold the web
    // address alone.
    processPendingEvents();
    EXPECT_THAT(desktop.opened, ElementsAre(QUrl("https://example.com/offer")));
    EXPECT_TRUE(reads("1 / 2"));

    // The words "bank.example" start at 20 + 440 = 460, inside the fourth link, which spans 450 to
    // 600 but leads to elsewhere.example.
    window->clickAt(inQuarter(3));
    ASSERT_EVENTUALLY(window->shows("Open This Link?")) << "Its words show another address.";
    EXPECT_EQ(desktop.opened.size(), 1);
}

TEST(PdfSearchTest, HitsDoNotOverlapAndStopAtTheLimit)
{
    const ScratchFolder files;
    const QString path =
        writePdf(files.path("a.pdf"), {"", "aaAA", u"word "_s.repeated(300), u"word "_s.repeated(300)});
    // Pages count from zero and page 0 is empty. After a hit at 0 the search goes on at 2, so the
    // "aa" at 1 is no hit.
    EXPECT_THAT(await(searchPdf(path, "aa")), ElementsAre(PdfRange{1, 0, 2}, PdfRange{1, 2, 2}));
    const QList<PdfRange> words = await(searchPdf(path, "word"));
    // The pages hold 600 such words. The first 300 all count, and the limit of 500 leaves 200 for
    // the last page.
    EXPECT_EQ(words.size(), 500);
    EXPECT_EQ(std::ranges::count(words, 2, &PdfRange::pageIndex), 300);
}
