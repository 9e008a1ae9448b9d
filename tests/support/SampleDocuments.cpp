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

QString writePicture(const QString &path, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setStops({{0, Qt::darkCyan}, {1, Qt::yellow}});
    QPainter(&picture).fillRect(picture.rect(), gradient);
    picture.save(path);
    return path;
}
