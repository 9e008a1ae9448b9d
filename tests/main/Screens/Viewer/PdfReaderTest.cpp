#include "ViewerFixture.h"

#include "Platform/Clipboard.h"
#include "Screens/Viewer/Pdf/PdfWidget.h"
#include "Services/Documents/PdfSearch.h"
#include "support/TestProcess.h"

#include <QTest>

using testing::ElementsAre;

namespace {

const QString searchField = u"Find in PDF…"_s;
constexpr QRgb matchColor = 0xFFFFEB85;
constexpr QRgb activeMatchColor = 0xFFFFAB5E;
constexpr QRgb selectionColor = 0xFFF4D2C4;

struct PdfReaderTest : ViewerFixture {
    void open(const QStringList &pages)
    {
        showFile(writePdf(files.path("report.pdf"), pages));
        drawnPdf(window->window());
    }

    /// What is painted in this colour.
    QRect areaIn(QRgb color) const
    {
        const QImage picture = window->picture();
        QRect area;
        for (int y = 0; y < picture.height(); y += 2) {
            for (int x = 0; x < picture.width(); x += 2) {
                if (picture.pixel(x, y) == color)
                    area |= QRect(x, y, 1, 1);
            }
        }
        return area;
    }

    bool reads(const QString &figure) const { return window->texts().contains(figure); }
};

} // namespace

TEST_F(PdfReaderTest, PagesTurnByButtonAndByScrolling)
{
    open({"Alpha", "Beta", "Gamma"});
    window->click("Previous Page");
    EXPECT_TRUE(reads("1 / 3"));
    window->click("Next Page");
    ASSERT_EVENTUALLY(reads("2 / 3") && window->shows("Beta"));

    window->click("Text");
    EXPECT_FALSE(window->find("Zoom In"));
    window->click("Preview");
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
        for (int step = 0; step < 15; ++step)
            window->click(button);
        EXPECT_TRUE(reads(limit) && reads("2 / 3")) << limit;
    }
    window->click("Reset Zoom");
    window->resize({638, 640});
    ASSERT_EVENTUALLY(reads("100%"));
}

TEST_F(PdfReaderTest, SearchHighlightsWrapsAroundAndSurvivesTextMode)
{
    open({"The Budget and the budget", "Nothing here", "Nothing here", "年度预算 BUDGET"});
    window->click("Search in PDF");
    window->type(" budget ");
    ASSERT_EVENTUALLY(reads("1 / 3") && areaIn(activeMatchColor).isValid() && areaIn(matchColor).isValid());
    EXPECT_LT(areaIn(activeMatchColor).right(), areaIn(matchColor).left());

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
    const QRect five = areaIn(activeMatchColor);
    const auto copies = [&](const QString &words) {
        window->press(QKeySequence::Copy);
        return waitUntil([&] { return clipboardText() == words; });
    };

    window->drag({30, five.top() - 60}, {five.right(), five.center().y()});
    EXPECT_TRUE(copies("one two three\nfour five")) << clipboardText().toStdString();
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
        open({"Alpha"});
        showFile(path);
        ASSERT_EVENTUALLY(window->shows("Unable to Open PDF")) << path.toStdString();
        EXPECT_FALSE(window->find("Next Page"));
    }
}

TEST(PdfSearchTest, HitsDoNotOverlapAndStopAtTheLimit)
{
    const ScratchFolder files;
    const QString path =
        writePdf(files.path("a.pdf"), {"", "aaAA", u"word "_s.repeated(300), u"word "_s.repeated(300)});
    EXPECT_THAT(await(searchPdf(path, "aa")), ElementsAre(PdfRange{1, 0, 2}, PdfRange{1, 2, 2}));
    const QList<PdfRange> words = await(searchPdf(path, "word"));
    EXPECT_EQ(words.size(), 500);
    EXPECT_EQ(std::ranges::count(words, 2, &PdfRange::pageIndex), 300);
}
