/*
 * Keeps the state of one PDF being read and tells the view by signals when to scroll. Opening,
 * closing and giving up all go through `setDocument`, which resets the page, the scale, the
 * matches and the failure flags and then repeats the typed search on the new file. Because it
 * clears the flags, they are set after it. Searches run in one slot, and a new query cancels the
 * one before.
 */
#include "Screens/Viewer/Pdf/PDFReaderController.h"

#include "Core/Activity.h"
#include "Core/Clock.h"
#include "Core/Concurrency.h"
#include "Core/TextRules.h"
#include "Services/Documents/PdfFile.h"
#include "Services/Documents/PdfSearch.h"

namespace {

constexpr double zoomFactor = 1.18;
constexpr double leastScale = 0.4;
constexpr double mostScale = 4;
constexpr int leastPercent = 25;
constexpr Duration typingPause = 200ms;

} // namespace

int PDFReaderController::pageCount() const
{
    // With 0 pages, `goToPage` refuses any number.
    return document.value() ? document.value()->pageCount() : 0;
}

int PDFReaderController::scalePercent() const
{
    // The figure shown stops at 25 even if the fitted scale is lower: 0.1 still reads as 25.
    return std::max(qRound(scaleFactor() * 100), leastPercent);
}

std::optional<PdfRange> PDFReaderController::activeMatch() const
{
    // The index is 0 when there are no matches, so it has to be compared with the count before
    // use.
    return activeMatchIndex < matchCount() ? std::optional(matches.value().at(activeMatchIndex)) : std::nullopt;
}

Task<> PDFReaderController::loadDocument(QString path)
{
    const BusyScope busy(isLoadingDocument);
    try {
        setDocument(co_await PdfFile::open(path));
    } catch (const PdfTooLarge &) {
        setDocument(nullptr);
        loadFailed = true;
        tooLarge = true;
    } catch (const std::exception &) {
        setDocument(nullptr);
        loadFailed = true;
    }
}

void PDFReaderController::closeDocument()
{
    setDocument(nullptr);
}

void PDFReaderController::setDocument(std::shared_ptr<PdfFile> file)
{
    loadFailed = false;
    tooLarge = false;
    // The ranges belong to the old document, so they go before it is replaced.
    setMatches({});
    // Used only to compare identity later, so it does not keep the file alive.
    const PdfFile *broken = file.get();
    m_breakage = file ? file->broken.connect([this, broken] { m_giveUp.start(giveUp(broken)); }) : Subscription();
    document = std::move(file);
    currentPage = 1;
    fitToWidth();
    // What was typed while the document was opening.
    performSearch(searchQuery, true);
}

Task<> PDFReaderController::giveUp(const PdfFile *broken)
{
    // Not at once: a task of the view, which goes with the document, is telling.
    co_await nextTurn();
    // Another document may have been set during that turn, and it must not be closed for the old
    // one's fault.
    if (document.value().get() != broken)
        co_return;
    setDocument(nullptr);
    loadFailed = true;
    tooLarge = true;
}

void PDFReaderController::goToPage(int page)
{
    if (page < 1 || page > pageCount())
        return;
    currentPage = page;
    pageRequested.notify();
}

// A fitted scale may lie beyond the limits, and a step must not then go the wrong way.
void PDFReaderController::zoomIn()
{
    // From 3.8 a step gives 4.484, cut to 4. From a fitted 5 it would be cut to 4 as well, and the
    // outer max keeps 5.
    m_chosenScale = std::max(scaleFactor(), std::min(scaleFactor() * zoomFactor, mostScale));
}

void PDFReaderController::zoomOut()
{
    m_chosenScale = std::min(scaleFactor(), std::max(scaleFactor() / zoomFactor, leastScale));
}

void PDFReaderController::performSearch(const QString &query, bool immediate)
{
    // Cancelled even for an empty term, or a late result would bring matches back.
    m_search.cancel();
    searchQuery = query;
    const QString term = trimmed(query);
    if (term.isEmpty() || !document.value())
        setMatches({});
    else
        m_search.start(search(document.value()->path(), term, immediate));
}

void PDFReaderController::clearSearch()
{
    performSearch({}, true);
}

Task<> PDFReaderController::search(QString path, QString term, bool immediate)
{
    // Typing on cancels this task during the pause, so a search starts only once the typing rests.
    if (!immediate)
        co_await sleepFor(typingPause);
    const BusyScope busy(isSearching);
    setMatches(co_await searchPdf(path, term));
}

void PDFReaderController::setMatches(const QList<PdfRange> &found)
{
    activeMatchIndex = 0;
    matches = found;
    matchRequested.notify();
}

void PDFReaderController::stepMatch(int step)
{
    if (matchCount() == 0)
        return;
    // Adding the count keeps the left side from being negative: with 5 matches, a step back from 0
    // gives (0 - 1 + 5) % 5 = 4.
    activeMatchIndex = (activeMatchIndex + step + matchCount()) % matchCount();
    matchRequested.notify();
}
