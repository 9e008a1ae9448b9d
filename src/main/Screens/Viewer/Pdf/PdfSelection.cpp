/*
 * Keeps a selection as two positions, an anchor and a cursor, and turns mouse and menu actions
 * into queued steps. Finding a position or reading text needs the engine, so a step takes effect
 * only when its answer arrives. One task takes the steps in turn, which means that a copy sees the
 * selection as the earlier steps left it. The anchor may lie after the cursor, so readers sort the
 * two first.
 */
#include "Screens/Viewer/Pdf/PdfSelection.h"

#include "Platform/Clipboard.h"
#include "Services/Documents/PdfFile.h"

#include <QTextBoundaryFinder>

namespace {

// Stands for the end of a page without asking for the length of its text.
constexpr int endOfPage = std::numeric_limits<int>::max();

PdfRange wordAround(const QString &content, int page, int location)
{
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, content);
    words.setPosition(location);
    // In "one two", location 5 is inside a word, so the start moves back to 4 and the next
    // boundary is 7: the range is 4 with length 3. The finder returns -1 when it runs out of text,
    // which the max calls turn into 0 or an empty word.
    const auto start = words.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem)
        ? words.position()
        : std::max<qsizetype>(words.toPreviousBoundary(), 0);
    words.setPosition(start);
    return {page, int(start), int(std::max(words.toNextBoundary(), start) - start)};
}

} // namespace

PdfSelection::PdfSelection(std::shared_ptr<PdfFile> file, std::function<void()> changed)
    : m_file(std::move(file)), m_changed(std::move(changed))
{}

PdfRange PdfSelection::rangeOn(int page) const
{
    const auto [first, last] = std::minmax(m_anchor, m_cursor);
    if (isEmpty() || page < first.page || page > last.page)
        return {};
    const int start = page == first.page ? first.location : 0;
    // From location 10 on page 2 to location 5 on page 4, page 2 runs from 10 to its end, page 3
    // is covered whole and page 4 gives 0 with length 5.
    return {page, start, (page == last.page ? last.location : endOfPage) - start};
}

void PdfSelection::beginAt(Spot spot)
{
    enqueue(place(spot));
}

void PdfSelection::extendTo(Spot spot)
{
    // If a spot was already waiting, its step is still in line and will pick up this newer one, so
    // a fast drag does not fill the queue.
    if (!std::exchange(m_pointer, spot))
        enqueue(followPointer());
}

void PdfSelection::selectWordAt(Spot spot)
{
    enqueue(coverWord(spot));
}

void PdfSelection::selectAll()
{
    enqueue(coverAll());
}

void PdfSelection::copy()
{
    enqueue(copyText());
}

void PdfSelection::enqueue(Task<> step)
{
    m_steps.push_back(std::move(step));
    if (!m_stepping.isRunning())
        m_stepping.start(takeSteps());
}

Task<> PdfSelection::takeSteps()
{
    while (!m_steps.empty()) {
        // Taken out of the queue before the wait, because more steps may be added while it runs.
        Task<> step = std::move(m_steps.front());
        m_steps.pop_front();
        // Once the engine has given up on the document, the steps still waiting could not be
        // answered, so they are dropped.
        try {
            co_await step;
        } catch (const PdfTooLarge &) {
            // The reader shows that instead.
            m_steps.clear();
            co_return;
        }
        m_changed();
    }
}

Task<PdfSelection::Position> PdfSelection::positionOf(Spot spot) const
{
    return m_file->ask(
        [spot](PdfDocument &pdf) { return Position{spot.page, pdf.locationNear(spot.page, spot.point)}; });
}

Task<> PdfSelection::place(Spot spot)
{
    m_anchor = m_cursor = co_await positionOf(spot);
}

Task<> PdfSelection::followPointer()
{
    // The spot is taken before the wait, so a move during it queues a step of its own.
    m_cursor = co_await positionOf(*std::exchange(m_pointer, std::nullopt));
}

Task<> PdfSelection::coverWord(Spot spot)
{
    const PdfRange word = co_await m_file->ask([spot](PdfDocument &pdf) {
        return wordAround(pdf.pageText(spot.page), spot.page, pdf.locationNear(spot.page, spot.point));
    });
    m_anchor = {spot.page, word.location};
    m_cursor = {spot.page, word.location + word.length};
}

Task<> PdfSelection::coverAll()
{
    // Needs no answer from the engine, yet waits in line so as not to overtake an earlier click.
    m_anchor = {};
    m_cursor = {m_file->pageCount() - 1, endOfPage};
    co_return;
}

Task<> PdfSelection::copyText() const
{
    if (isEmpty())
        co_return;
    QStringList pages;
    // The ends cannot move during these waits, as no other step runs until this one is done.
    for (int page = std::min(m_anchor, m_cursor).page; page <= std::max(m_anchor, m_cursor).page; ++page) {
        pages.append(co_await m_file->ask([range = rangeOn(page)](PdfDocument &pdf) {
            // `mid` stops at the end of the text, so a length that runs past it does no harm.
            return pdf.pageText(range.pageIndex).mid(range.location, range.length);
        }));
    }
    copyToClipboard(pages.join(u'\n').replace(u"\r\n"_s, u"\n"_s));
}
