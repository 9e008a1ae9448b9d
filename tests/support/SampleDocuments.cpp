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

QByteArray onePagePdf(const QByteArray &textOperators, const QByteArray &attributes)
{
    const QByteArray content = qCompress("BT /F 20 Tf " + textOperators + " ET").sliced(sizeof(quint32));
    const QByteArrayList objects{
        "<</Type/Catalog/Pages 2 0 R>>",
        "<</Type/Pages/Count 1/Kids[3 0 R]/MediaBox[0 0 600 800]" + attributes + ">>",
        "<</Type/Page/Parent 2 0 R/Contents 4 0 R/Resources<</Font<</F 5 0 R>>>>>>",
        "<</Filter/FlateDecode/Length " + QByteArray::number(content.size()) + ">>stream\n" + content + "\nendstream",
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

QString writePicture(const QString &path, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setStops({{0, Qt::darkCyan}, {1, Qt::yellow}});
    QPainter(&picture).fillRect(picture.rect(), gradient);
    picture.save(path);
    return path;
}
