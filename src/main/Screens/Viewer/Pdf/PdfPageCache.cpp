/*
 * Fetches what the view wishes to draw, one engine request at a time, and calls back after each so
 * that the view repaints. `want` replaces the list of wishes and starts the loop if it is idle.
 * The loop compares stored pages with the wishes afresh before each fetch, so new wishes take
 * effect without a restart. It ends when nothing differs, which requires each fetch to store the
 * wished values it answered.
 */
#include "Screens/Viewer/Pdf/PdfPageCache.h"

#include "Services/Documents/PdfFile.h"

#include <cmath>

namespace {

/// About 50 MB. A page that is zoomed beyond it is stretched.
constexpr double mostPixels = 12e6;

// 6000 × 4000 is 24 million pixels, twice the limit, so both sides are divided by √2 to about 4243
// × 2828.
QSize affordable(QSize pixels)
{
    const double excess = double(pixels.width()) * pixels.height() / mostPixels;
    return excess > 1 ? (pixels / std::sqrt(excess)).expandedTo({1, 1}) : pixels;
}

} // namespace

PdfPageCache::PdfPageCache(std::shared_ptr<PdfFile> file, std::function<void()> changed)
    : m_file(std::move(file)), m_changed(std::move(changed))
{}

void PdfPageCache::want(QList<Wish> wishes)
{
    m_wishes = std::move(wishes);
    // Pages that are no longer wished for lose their pictures here, which is what bounds the
    // memory.
    std::erase_if(
        m_pages, [this](const auto &entry) { return std::ranges::count(m_wishes, entry.first, &Wish::page) == 0; });
    if (!m_fetching.isRunning())
        m_fetching.start(fulfil());
}

PdfPageCache::Page PdfPageCache::page(int index) const
{
    const auto found = m_pages.find(index);
    return found != m_pages.end() ? found->second : Page();
}

Task<> PdfPageCache::fulfil()
{
    try {
        while (std::optional<Task<>> step = nextStep()) {
            co_await *step;
            m_changed();
        }
    } catch (const PdfTooLarge &) {
        // The reader shows that instead of the pages.
    }
}

// Settles the picture, selection and matches of one page before going on to the next wish, so the
// order of the list is the order of urgency.
std::optional<Task<>> PdfPageCache::nextStep()
{
    for (const Wish &wish : std::as_const(m_wishes)) {
        const Page present = page(wish.page);
        if (present.pixels != wish.pixels)
            return fetchPicture(wish);
        if (present.selection != wish.selection)
            return fetchSelection(wish);
        if (present.matches != wish.matches)
            return fetchMatches(wish);
    }
    return {};
}

Task<> PdfPageCache::fetchPicture(Wish wish)
{
    // Links do not depend on the scale, so they are asked for with the first picture only.
    // `contains` comes first because `[]` would create an entry.
    const bool hasLinks = m_pages.contains(wish.page) && !m_pages[wish.page].picture.isNull();
    const auto [picture, links] = co_await m_file->ask([wish, hasLinks](PdfDocument &pdf) {
        return std::pair(pdf.render(wish.page, affordable(wish.pixels)),
            hasLinks ? std::optional<QList<PdfLink>>() : std::optional(pdf.links(wish.page)));
    });
    // Looked up after the wait, since `want` may have erased the entry in the meantime.
    Page &page = m_pages[wish.page];
    page.picture = picture;
    // The wished size, not that of the picture: a picture cut down by `affordable` would otherwise
    // differ from its wish for ever and be drawn again and again.
    page.pixels = wish.pixels;
    if (links)
        page.links = *links;
}

Task<> PdfPageCache::fetchSelection(Wish wish)
{
    const PdfBoxes boxes = co_await m_file->ask(
        [range = wish.selection](PdfDocument &pdf) { return range.length > 0 ? pdf.boxesOf(range) : PdfBoxes(); });
    m_pages[wish.page].selectionBoxes = boxes;
    m_pages[wish.page].selection = wish.selection;
}

Task<> PdfPageCache::fetchMatches(Wish wish)
{
    const QList<PdfBoxes> boxes = co_await m_file->ask([matches = wish.matches](PdfDocument &pdf) {
        QList<PdfBoxes> found;
        for (const PdfRange &match : matches)
            found.append(pdf.boxesOf(match));
        return found;
    });
    // Stored together with their ranges, as the painter uses one index for both lists.
    m_pages[wish.page].matchBoxes = boxes;
    m_pages[wish.page].matches = wish.matches;
}
