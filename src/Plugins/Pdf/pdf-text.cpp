// pdf-text FILE MOST-PAGES ENOUGH-CHARACTERS
//
// Prints "text:" and the text of a PDF's first pages in UTF-8, or "locked". A few kilobytes of PDF can make the engine
// take gigabytes and minutes, and it cannot be stopped: here that ends only this process, with the exit code that says
// which of the two it ran out of.

#include "Confinement.h"
#include "PdfSource.h"
#include "Usage.h"

#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <iostream>

namespace {

constexpr char usage[] = R"(Usage: pdf-text FILE MOST-PAGES ENOUGH-CHARACTERS

Prints "text:" and the text of the first pages of a PDF in UTF-8, up to MOST-PAGES pages or until ENOUGH-CHARACTERS
characters are read, or "locked" for a PDF that needs a password. Within 512 MiB of memory and 10 seconds of work;
the exit code is 3 when it ran out of memory, 4 when out of time, and 1 when the file is not a PDF that it can read.
)";

constexpr qint64 mostBytes = 512 << 20;
constexpr rlim_t mostProcessorSeconds = 10;

/// As the text is cut: characters, but at least one for every eight code units, so that a page of combining marks
/// counts for what it holds.
qsizetype characterCount(const QString &text)
{
    constexpr qsizetype unitsPerCharacter = 8;
    qsizetype count = 0;
    for (QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text); characters.toNextBoundary() > 0;)
        ++count;
    return std::max(count, text.size() / unitsPerCharacter);
}

QString leadingText(QPdfDocument &document, int mostPages, qsizetype enoughCharacters)
{
    QStringList pages;
    qsizetype collected = 0;
    for (int page = 0; page < std::min(document.pageCount(), mostPages) && collected < enoughCharacters; ++page) {
        const QString pageText = document.getAllText(page).text().trimmed();
        if (!pageText.isEmpty())
            pages.append(pageText);
        collected += characterCount(pageText);
    }
    return pages.join(u"\n\n");
}

} // namespace

int main(int argc, char *argv[])
{
    bool isCount = false, isEnough = false;
    const int mostPages = asksForUsage(argc, argv, 3) ? 0 : QByteArray(argv[2]).toInt(&isCount);
    const qsizetype enoughCharacters = isCount ? QByteArray(argv[3]).toLongLong(&isEnough) : 0;
    if (!isCount || !isEnough || mostPages < 0 || enoughCharacters < 0)
        return showUsage(usage, argc, argv);
    confineProcess(mostBytes, mostProcessorSeconds);

    const QString path = QFile::decodeName(argv[1]);
    PdfSource source(path);
    QPdfDocument document(nullptr);
    switch (source.load(document, path)) {
    case QPdfDocument::Error::None:
        std::cout << "text:" << leadingText(document, mostPages, enoughCharacters).toStdString();
        return EXIT_SUCCESS;
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        std::cout << "locked";
        return EXIT_SUCCESS;
    default:
        return EXIT_FAILURE;
    }
}
