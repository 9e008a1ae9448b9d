/*
 * Times how long a desktop viewer takes to show long PDFs, large plain text and web-rendered
 * Markdown, and how much memory and responsiveness a long PDF costs. Each scenario writes its
 * sample into a scratch folder and hands the path to a Stage, whose window swaps in a viewer bound
 * to that path. The stopwatch runs from the path change through a scenario-specific wait to a
 * forced repaint. A wait that fails throws, so no figure is reported for a document that did not
 * appear.
 */
#include "Screens/Viewer/DesktopDocumentViewer.h"
#include "Screens/Viewer/Pdf/PdfWidget.h"
#include "support/Measure.h"
#include "support/SampleDocuments.h"
#include "support/ScratchFolder.h"
#include "support/ShownDocument.h"
#include "support/Views.h"
#include "support/WorkspaceFixture.h"

#include "Design/Kit/Conditions.h"

#include <QPlainTextEdit>
#include <QScrollBar>

namespace {

constexpr int pageCount = 500;
constexpr qsizetype textLength = 512'000;

const QString sentence = u"Name the trade-off before the interviewer asks, and say what it costs. 先确认目标。"_s;

/// A window that is open already, and gets a new viewer for each document, as the panel's tabs do.
struct Stage : WorkspaceFixture {
    /// From being asked for the file until it is shown and painted.
    double millisecondsToShow(const QString &file, const std::function<void()> &awaitShown)
    {
        // The final repaint() paints synchronously, so painting falls inside the measured time
        // instead of being left to a later event.
        return millisecondsOf([&] {
            path = file;
            ui::settle();
            awaitShown();
            driver.window().repaint();
        });
    }

    // Declaration order matters: driver binds to path, so path must exist first, and on
    // destruction the window goes before the path and the files it shows.
    ScratchFolder files;
    QProperty<std::optional<QString>> path;
    WindowDriver driver{ui::whenSome(path,
        [this](const QString &file) { return desktopDocumentViewer(app, DesktopDocumentSource::localFile(file)); })};
};

void require(bool condition)
{
    if (!condition)
        throw std::logic_error("The viewer did not get there.");
}

/// The page says that it has been painted when it is asked for its next frame but one.
void awaitPaintedPage(const QWidget &window)
{
    // The outer callback runs before a frame is painted and the inner one before the next, so by
    // then the first has been through painting.
    askPage(window, u"requestAnimationFrame(() => requestAnimationFrame(() => window.isPainted = true))"_s);
    require(waitUntil([&] { return askPage(window, u"window.isPainted"_s).toBool(); }));
}

} // namespace

SCENARIO(LongPdf)
{
    Stage stage;
    const QWidget &window = stage.driver.window();
    QStringList pages(pageCount, sentence.repeated(30));
    pages.last() += u" needle"_s;
    const QString file = writePdf(stage.files.path("long.pdf"), pages);
    report("First page of a 500-page PDF", stage.millisecondsToShow(file, [&] { drawnPdf(window); }), 200, "ms");

    const double memoryBefore = memoryMiB();
    double mostMemory = memoryBefore;
    QScrollBar *bar = drawnPdf(window).verticalScrollBar();
    // Steps of two pages leave pages out, yet setValue() clamps to the maximum, so the loop ends
    // at the bottom. Memory is sampled at each stop because the peak may come midway.
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + 2 * bar->pageStep());
        drawnPdf(window);
        mostMemory = std::max(mostMemory, memoryMiB());
    }
    report("Memory gained scrolling through all of it", mostMemory - memoryBefore, 64, "MiB");

    stage.driver.click("Search in PDF");
    const StallMeter stalls;
    // "needle" is on the last page alone, so finding it takes the whole document. "trade" is on
    // all 500 pages, 30 times each, and the expected total of 500 counts pages, not occurrences.
    for (const auto &[term, counter] : {std::pair("needle", "1 / 1"), std::pair("trade", "1 / 500")}) {
        stage.driver.fill("Find in PDF…", term);
        require(waitUntil([&] { return stage.driver.find(counter) != nullptr; }));
        stage.driver.click("Previous");
        drawnPdf(window);
    }
    report("Longest stall while searching it", stalls.longestMilliseconds(), 50, "ms");
}

SCENARIO(LongText)
{
    Stage stage;
    const auto measure = [&](const QString &what, const QString &piece) {
        // Division rounds down, hence the extra copy before cutting: a piece of 100 units gives
        // 5,121 copies, 512,100 units, cut to 512,000.
        const QString content = piece.repeated(textLength / piece.size() + 1).first(textLength);
        const auto isShown = [&] {
            ui::settle();
            return stage.driver.window().findChild<QPlainTextEdit *>() != nullptr;
        };
        const QString file = stage.files.write(what + ".txt", content.toUtf8());
        report(what, stage.millisecondsToShow(file, [&] { require(waitUntil(isShown)); }), 300, "ms");
    };
    measure("Opening 512,000 characters in lines", sentence + u'\n');
    measure("Opening 512,000 characters in one line", sentence);
}

SCENARIO(WebDocuments)
{
    Stage stage;
    const QByteArray content = (u"## Step\n\n%1\n\n- **%1**\n\n```\ncode\n```\n"_s.arg(sentence)).repeated(30).toUtf8();
    const auto open = [&](int number) {
        // The number makes each path new; assigning an equal value to a QProperty notifies nobody,
        // so no new viewer would open.
        const QString file = stage.files.write(u"notes %1.md"_s.arg(number), content);
        return stage.millisecondsToShow(file, [&] { awaitPaintedPage(stage.driver.window()); });
    };
    report("First web document, painted", open(0), 1000, "ms");

    QList<double> later;
    for (int number = 1; number <= 5; ++number) {
        await(sleepFor(1500ms)); // Somebody reads.
        later.append(open(number));
    }
    report("Later web documents, painted (median)", percentile(later, 0.5), 150, "ms");
}
