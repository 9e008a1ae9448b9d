#include "support/SampleDocuments.h"

#include "Design/Font.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

QString writePdf(const QString &path, const QStringList &pages)
{
    constexpr int pointsPerInch = 72;
    QPdfWriter writer(path);
    writer.setResolution(pointsPerInch);
    writer.setPageLayout({QPageSize(QPageSize::A4), QPageLayout::Portrait, {60, 60, 60, 60}});
    QPainter painter(&writer);
    painter.setFont(ui::themeFont(12));
    for (qsizetype page = 0; page < pages.size(); ++page) {
        if (page > 0)
            writer.newPage();
        painter.drawText(painter.viewport(), Qt::TextWordWrap, pages[page]);
    }
    return path;
}

QByteArray pdfStream(const QByteArray &content)
{
    const QByteArray compressed = qCompress(content).sliced(sizeof(quint32));
    return "<</Filter/FlateDecode/Length " + QByteArray::number(compressed.size()) + ">>stream\n" + compressed
        + "\nendstream";
}

QByteArray pdfOf(const QByteArrayList &objects)
{
    QByteArray file = "%PDF-1.4\n";
    QByteArray index = "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype at = 0; at < objects.size(); ++at) {
        index += QByteArray::number(file.size()).rightJustified(10, '0') + " 00000 n \n";
        file += QByteArray::number(at + 1) + " 0 obj\n" + objects[at] + "\nendobj\n";
    }
    return file + index + "trailer<</Size " + QByteArray::number(objects.size() + 1) + "/Root 1 0 R>>\nstartxref\n"
        + QByteArray::number(file.size()) + "\n%%EOF\n";
}

QByteArray onePagePdf(const QByteArray &textOperators, const QByteArray &attributes)
{
    return pdfOf({
        "<</Type/Catalog/Pages 2 0 R>>",
        "<</Type/Pages/Count 1/Kids[3 0 R]/MediaBox[0 0 600 800]" + attributes + ">>",
        "<</Type/Page/Parent 2 0 R/Contents 4 0 R/Resources<</Font<</F 5 0 R>>>>>>",
        pdfStream("BT /F 20 Tf " + textOperators + " ET"),
        "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>",
    });
}

QByteArray textBombPdf(int mebibytes)
{
    QByteArray lines = "BT /F 12 Tf 72 720 Td\n";
    while (lines.size() < (1 << 20))
        lines += "(Quorvanta) Tj 0 -1 Td\n";
    QByteArray contents;
    for (int part = 0; part < mebibytes; ++part)
        contents += "4 0 R ";
    return pdfOf({
        "<</Type/Catalog/Pages 2 0 R>>",
        "<</Type/Pages/Count 1/Kids[3 0 R]/MediaBox[0 0 600 800]>>",
        "<</Type/Page/Parent 2 0 R/Contents[" + contents + "]/Resources<</Font<</F 5 0 R>>>>>>",
        pdfStream(lines + "ET"),
        "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>",
    });
}

namespace {

/// Pixels of one colour, coded so that the codes never outgrow three bits: a clear code after every second pixel.
QByteArray gifPixels(qsizetype count, int colour)
{
    constexpr int clearCode = 4, endCode = 5;
    QList<int> codes{clearCode};
    for (qsizetype pixel = 0; pixel < count; ++pixel) {
        if (pixel > 0 && pixel % 2 == 0)
            codes.append(clearCode);
        codes.append(colour);
    }
    codes.append(endCode);
    QByteArray packed((codes.size() * 3 + 7) / 8, '\0');
    for (qsizetype at = 0; at < codes.size(); ++at) {
        for (int bit = 0; bit < 3; ++bit) {
            if (codes[at] & (1 << bit))
                packed[(at * 3 + bit) / 8] = char(packed[(at * 3 + bit) / 8] | (1 << ((at * 3 + bit) % 8)));
        }
    }
    QByteArray blocks = "\x02";
    for (qsizetype at = 0; at < packed.size(); at += 255)
        blocks += char(std::min<qsizetype>(255, packed.size() - at)) + packed.mid(at, 255);
    return blocks + '\0';
}

QByteArray littleEndian(int value)
{
    return QByteArray(1, char(value & 0xFF)) + char(value >> 8);
}

} // namespace

QByteArray animatedGif(QSize size, QColor first, QColor second, int hundredths)
{
    QByteArray gif =
        "GIF89a" + littleEndian(size.width()) + littleEndian(size.height()) + QByteArray("\xF0\x00\x00", 3);
    for (const QColor &colour : {first, second})
        gif += char(colour.red()) + QByteArray(1, char(colour.green())) + char(colour.blue());
    gif += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const int colour : {0, 1}) {
        gif += QByteArray("\x21\xF9\x04\x00", 4) + littleEndian(hundredths) + QByteArray("\x00\x00", 2);
        gif += "\x2C" + littleEndian(0) + littleEndian(0) + littleEndian(size.width()) + littleEndian(size.height())
            + '\0';
        gif += gifPixels(qsizetype(size.width()) * size.height(), colour);
    }
    return gif + "\x3B";
}

QString writePicture(const QString &path, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setStops({{0, Qt::darkCyan}, {1, Qt::yellow}});
    QPainter(&picture).fillRect(picture.rect(), gradient);
    picture.save(path);
    return path;
}
