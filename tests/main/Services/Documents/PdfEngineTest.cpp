#include "Services/Documents/PdfEngine.h"

#include "support/ScratchFolder.h"
#include "support/Testing.h"

namespace {

/// Two lines of text on a page with these attributes, which it inherits. `direction` turns the text itself.
QByteArray pdfWith(const QByteArray &attributes, const QByteArray &direction)
{
    const QByteArray content = "BT /F 20 Tf " + direction + " 300 400 Tm (one two) Tj 0 -30 Td (three four) Tj ET";
    const QByteArrayList objects{
        "<</Type/Catalog/Pages 2 0 R>>",
        "<</Type/Pages/Count 1/Kids[3 0 R]/MediaBox[0 0 600 800]" + attributes + ">>",
        "<</Type/Page/Parent 2 0 R/Contents 4 0 R/Resources<</Font<</F 5 0 R>>>>>>",
        "<</Length " + QByteArray::number(content.size()) + ">>stream\n" + content + "\nendstream",
        "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>",
    };
    QByteArray file = "%PDF-1.4\n";
    QByteArray index = "xref\n0 6\n0000000000 65535 f \n";
    for (qsizetype at = 0; at < objects.size(); ++at) {
        index += QByteArray::number(file.size()).rightJustified(10, '0') + " 00000 n \n";
        file += QByteArray::number(at + 1) + " 0 obj\n" + objects[at] + "\nendobj\n";
    }
    return file + index + "trailer<</Size 6/Root 1 0 R>>\nstartxref\n" + QByteArray::number(file.size()) + "\n%%EOF\n";
}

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
    return std::accumulate(boxes.begin(), boxes.end(), QRectF(), std::bit_or());
}

} // namespace

TEST(PdfEngineTest, TextIsFoundWhereItIsDrawnOnTurnedAndCroppedPages)
{
    const QByteArray crop = "/CropBox[100 50 550 700]";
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
        const auto pdf = openPdf(files.write("page.pdf", pdfWith(attributes, direction)));
        const QString content = pdf->pageText(0);

        const QRectF ink = inkOn(pdf->render(0, pdf->pageSize(0).toSize()));
        const QRectF covered = around(pdf->boxesOf({0, 0, int(content.size())}));
        EXPECT_LT(QLineF(covered.topLeft(), ink.topLeft()).length(), 3);
        EXPECT_LT(QLineF(covered.bottomRight(), ink.bottomRight()).length(), 3);

        // A quarter of the way from the middle of the "w" to the middle of the letter on either side.
        const int w = int(content.indexOf(u'w'));
        const auto middleOf = [&](int location) { return around(pdf->boxesOf({0, location, 1})).center(); };
        EXPECT_EQ(pdf->locationNear(0, (3 * middleOf(w) + middleOf(w - 1)) / 4), w);
        EXPECT_EQ(pdf->locationNear(0, (3 * middleOf(w) + middleOf(w + 1)) / 4), w + 1);
    }
}
