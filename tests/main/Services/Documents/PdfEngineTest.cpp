/*
 * Draws a small PDF page, compares where its pixels are dark with where the engine says its text
 * lies, and runs the two PDF helper programs as child processes. The page test joins the dark
 * pixels and the text boxes into one rectangle apiece, so a wrong turn or crop shows up as shifted
 * corners. The helper test needs the built programs in the plugin folder, and reads the output
 * channel that belongs to the expected exit code.
 */
#include "Services/Documents/PdfEngine.h"

#include "Platform/Plugin.h"
#include "support/SampleDocuments.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

#include <QProcess>

namespace {

// Grows a rectangle pixel by pixel over what is darker than mid-grey, so pale smoothed edges do
// not count. A blank page gives a null rectangle.
QRect inkOn(const QImage &page)
{
    QRect ink;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

QRectF around(const PdfBoxes &boxes)
{
    // Uniting a null QRectF with another gives the other, so the start value does not pull the
    // result towards the origin.
    return std::accumulate(boxes.begin(), boxes.end(), QRectF(), std::bit_or());
}

} // namespace

TEST(PdfEngineTest, TextIsFoundWhereItIsDrawnOnTurnedAndCroppedPages)
{
    const QByteArray crop = "/CropBox[100 50 550 700]";
    // The page's attributes, and the matrix that turns the text itself.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"", "1 0 0 1"},
        {crop, "1 0 0 1"},
        {crop + "/Rotate 90", "1 0 0 1"},
        {crop + "/Rotate 180", "1 0 0 1"},
        {crop + "/Rotate 90", "0 1 -1 0"},
        {"/Rotate -90", "0 -1 1 0"},
    };
    const ScratchFolder files;
    for (const auto &[attributes, direction] : cases) {
        SCOPED_TRACE((attributes + ' ' + direction).toStdString());
        // "Td" moves along the turned text axes, so the second line stays below the first in the
        // reading direction.
        const QByteArray lines = direction + " 300 400 Tm (one two) Tj 0 -30 Td (three four) Tj";
        const auto pdf = openPdf(files.write("page.pdf", onePagePdf(lines, attributes)));
        const QString content = pdf->pageText(0);

        // Rendering at the page's own size makes one pixel one page unit, which lets ink and boxes
        // be compared directly.
        const QRectF ink = inkOn(pdf->render(0, pdf->pageSize(0).toSize()));
        const QRectF covered = around(pdf->boxesOf({0, 0, int(content.size())}));
        EXPECT_LT(QLineF(covered.topLeft(), ink.topLeft()).length(), 3);
        EXPECT_LT(QLineF(covered.bottomRight(), ink.bottomRight()).length(), 3);

        // A quarter of the way from the middle of the "w" to the middle of the letter on either side.
        const int w = int(content.indexOf(u'w'));
        const auto middleOf = [&](int location) { return around(pdf->boxesOf({0, location, 1})).center(); };
        // The answer is a place between letters: towards the letter before, it is the place in
        // front of the "w"; towards the one after, the place behind it. With middles at 100 and
        // 108 the second point would be 102.
        EXPECT_EQ(pdf->locationNear(0, (3 * middleOf(w) + middleOf(w - 1)) / 4), w);
        EXPECT_EQ(pdf->locationNear(0, (3 * middleOf(w) + middleOf(w + 1)) / 4), w + 1);
    }
}

TEST(PdfHelpers, SayHowToCallThemWhenAskedOrCalledWrongly)
{
    struct Call {
        const char *helper;
        QStringList arguments;
        int exitCode;
    };
    const Call calls[] = {
        {"pdf-text", {"--help"}, 0},
        {"pdf-text", {}, 2},
        {"pdf-text", {"a.pdf", "50"}, 2},
        {"pdf-text", {"a.pdf", "fifty", "1000"}, 2},
        {"pdf-pages", {"--help"}, 0},
        {"pdf-pages", {}, 2},
        {"pdf-pages", {"a.pdf", "b.pdf"}, 2},
    };
    for (const auto &[helper, arguments, exitCode] : calls) {
        QProcess process;
        process.start(pluginFolder() + u'/' + QString::fromLatin1(helper), arguments);
        ASSERT_TRUE(process.waitForFinished());
        // Help that was asked for belongs on standard output with code 0, a complaint about the
        // arguments on standard error with code 2.
        const QByteArray said = exitCode == 0 ? process.readAllStandardOutput() : process.readAllStandardError();
        EXPECT_EQ(process.exitCode(), exitCode) << helper << ' ' << arguments.join(' ').toStdString();
        EXPECT_TRUE(said.startsWith("Usage: " + QByteArray(helper) + " FILE")) << said.constData();
    }
}
