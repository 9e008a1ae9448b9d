// pdf-pages FILE
//
// Answers questions about the pages of one PDF (their text, pictures, the boxes of their text, their links) on the
// socket that it is given, one at a time, until the socket closes. A page of a few kilobytes can make the engine take
// gigabytes and minutes, and it cannot be stopped: here that ends only this process.

#include "Confinement.h"
#include "QtPdfPages.h"
#include "Usage.h"

#include <QFile>

namespace {

constexpr char usage[] = R"(Usage: pdf-pages FILE

Answers questions about the pages of a PDF, one at a time, on the socket that is its descriptor 3, until the socket
closes; the document viewer starts it for each PDF that it opens. Within 1 GiB of memory: a page that would take more
ends only this program.
)";

using namespace PdfHelper;

/// A message, and the picture whose pixels follow it.
struct Answer {
    QByteArray message;
    QImage picture;
};

Answer answer(PdfDocument &document, QDataStream &question)
{
    qint32 kind = 0, page = 0;
    question >> kind >> page;
    if (page < 0 || page >= document.pageCount())
        return {};
    switch (Question(kind)) {
    case Question::pageText:
        return {message(document.pageText(page))};
    case Question::render: {
        QSize pixels;
        question >> pixels;
        const QImage paper = document.render(page, pixels).convertToFormat(QImage::Format_RGB32);
        return {pictureHeader(paper), paper};
    }
    case Question::boxesOf: {
        PdfRange range;
        question >> range;
        range.pageIndex = page;
        return {message(document.boxesOf(range))};
    }
    case Question::locationNear: {
        QPointF point;
        question >> point;
        return {message(qint32(document.locationNear(page, point)))};
    }
    case Question::links:
        return {message(document.links(page))};
    }
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    if (asksForUsage(argc, argv, 1))
        return showUsage(usage, argc, argv);
    confineProcess(helperMemoryBytes);

    const auto [opening, document] = openQtPdf(QFile::decodeName(argv[1]));
    QList<QSizeF> sizes;
    for (int page = 0; document && page < document->pageCount(); ++page)
        sizes.append(document->pageSize(page));
    if (!send(socketDescriptor, message(qint32(opening), sizes)) || !document)
        return EXIT_SUCCESS;

    while (const std::optional<QByteArray> question = receive(socketDescriptor)) {
        QDataStream stream(*question);
        const Answer answered = answer(*document, stream);
        if (!send(socketDescriptor, {answered.message, picturePixels(answered.picture)}))
            break;
    }
    return EXIT_SUCCESS;
}
