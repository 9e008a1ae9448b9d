/*
 * Picks the layout class for a block's kind and does what the kinds share: keeping text runs from
 * one version of a block to the next, measuring, painting, hit testing and selecting. setBlock has
 * updateRuns refill m_runs through setRun and keepRuns, and clears the width; the next setWidth
 * has arrange place the runs and sets m_height, on which painting and hit testing rely. paint
 * notes the width it painted at, while setBlock and noteChange record what changed after it, so
 * that takeUnchangedHeight can tell how much need not be painted again.
 */
#include "Design/Markdown/BlockLayout.h"

#include "Design/Engine/EdgeFade.h"
#include "Design/Markdown/CodeLayout.h"
#include "Design/Markdown/ProseLayouts.h"
#include "Design/Markdown/TableLayout.h"
#include "Design/Theme.h"

#include <QPainter>

namespace {

constexpr qreal bodyLineSpacing = 4;
constexpr qreal smallestFontSize = 12;
constexpr qreal fadeWidth = 24;
constexpr QMarginsF selectionMargins(0, 2, 0, 2);
constexpr int rememberedWidths = 4;

std::unique_ptr<BlockLayout> emptyLayout(MarkdownBlock::Kind kind, qreal fontSize)
{
    using enum MarkdownBlock::Kind;
    switch (kind) {
    case heading:
        return std::make_unique<HeadingLayout>(fontSize);
    case code:
        return std::make_unique<CodeLayout>(fontSize);
    case bulletList:
    case orderedList:
        return std::make_unique<ListLayout>(fontSize);
    case blockquote:
        return std::make_unique<QuoteLayout>(fontSize);
    case table:
        return std::make_unique<TableLayout>(fontSize);
    case divider:
        return std::make_unique<DividerLayout>(fontSize);
    case paragraph:
        break;
    }
    return std::make_unique<ParagraphLayout>(fontSize);
}

} // namespace

// The layout returned holds its block but has no width yet. The block is set after construction
// because updateRuns is virtual.
std::unique_ptr<BlockLayout> newBlockLayout(const MarkdownBlock &block, qreal fontSize)
{
    auto layout = emptyLayout(block.kind, fontSize);
    layout->setBlock(block);
    return layout;
}

void BlockLayout::setBlock(const MarkdownBlock &block)
{
    // An equal block is skipped only once there are runs, so a new layout is filled even by a
    // block equal to the default one.
    if (block == m_block && !m_runs.empty())
        return;
    // What the block was, to tell once it is laid out anew how much of that still holds.
    if (m_paintedAt && !m_shown) {
        if (m_width == *m_paintedAt) {
            const qreal lastLineTop = m_runs.empty() ? 0 : m_runs.back().bottom() - m_runs.back().style().lineHeight();
            m_shown = Shown{.block = m_block,
                .width = m_width,
                .lastLineTop = lastLineTop,
                .overflow = overflow(),
                .scroll = scroll()};
        } else {
            // The present layout is not the one that was painted, so nothing can be compared until
            // the next paint.
            m_paintedAt.reset();
        }
    }
    // m_block is already the new block when updateRuns runs; the old one is its argument.
    updateRuns(std::exchange(m_block, block));
    m_measured.clear();
    // No real width equals -1, so the next setWidth arranges the runs even if the width is the
    // same as before.
    m_width = -1;
}

std::optional<qreal> BlockLayout::takeUnchangedHeight(qreal width)
{
    const std::optional<Shown> shown = std::exchange(m_shown, std::nullopt);
    if (!m_paintedAt || *m_paintedAt != width)
        return std::nullopt;
    setWidth(width);
    // No change is on record, so the whole height counts as unchanged.
    if (!shown)
        return m_height;
    if (shown->painted || shown->width != width || !keepsDecorations(shown->block))
        return std::nullopt;
    // The runs above the one that changed lie where they were, and so does its top. Its last line, and whatever lay
    // below it, may change with what follows.
    qreal unchanged = shown->lastLineTop;
    // A run that only grew keeps its upper lines, a replaced or new one counts from its top, and
    // runs dropped from the end leave the answer unknown. With the old last line at 80, a run at
    // 40 that grew and keeps 20 gives min(80, 60) = 60.
    if (const size_t changed = shown->changedRun; changed < m_runs.size()) {
        const TextRun &run = m_runs[changed];
        const auto &was = shown->changedFrom;
        const bool grew = was && was->second == run.style() && run.source().startsWith(was->first);
        unchanged = std::min(unchanged, run.top() + (grew ? run.unchangedHeight(was->first) : 0));
    } else if (changed != SIZE_MAX) {
        return std::nullopt;
    }
    unchanged = std::max(unchanged, 0.0);
    // Text that comes into sight sideways, or scrolled there, is faded over the whole height.
    const qreal overflowAfter = overflowOncePainted(unchanged);
    const qreal scrollAfter = std::min(m_scroll, overflowAfter);
    // A fade that appears or goes needs the full height painted. Scrolled to the end, 30 of 30, an
    // overflow grown to 50 brings the right fade; at scroll 0 the same growth changes neither
    // side.
    if (scrollAfter != shown->scroll || (overflowAfter > 0) != (shown->overflow > 0)
        || (scrollAfter < overflowAfter) != (shown->scroll < shown->overflow))
        return std::nullopt;
    return unchanged;
}

bool BlockLayout::keepsDecorations(const MarkdownBlock &before) const
{
    // A list's longest number sets the column of its items.
    const auto longest = [](const QStringList &numbers) {
        qsizetype length = 0;
        for (const QString &number : numbers)
            length = std::max(length, number.size());
        return length;
    };
    // Numbers may be added, but not changed or removed. Going from "9" to "9", "10" makes the
    // longest two characters instead of one, so the answer is false.
    return m_block.kind == before.kind && m_block.level == before.level && m_block.language == before.language
        && m_block.numbers.first(std::min(m_block.numbers.size(), before.numbers.size())) == before.numbers
        && longest(m_block.numbers) == longest(before.numbers) && m_block.rows.isEmpty() && before.rows.isEmpty();
}

// Must come before the run is altered, since it copies the source and style it had. Only the
// lowest index counts, and the first note for it stays, so several changes in a row still compare
// with what was painted.
void BlockLayout::noteChange(size_t run)
{
    if (!m_shown || run >= m_shown->changedRun)
        return;
    m_shown->changedRun = run;
    m_shown->changedFrom.reset();
    if (run < m_runs.size())
        m_shown->changedFrom.emplace(m_runs[run].source(), m_runs[run].style());
}

// A remembered height leaves the current width alone, but a new one moves the block to the width
// asked about, so setWidth must follow before painting.
qreal BlockLayout::heightFor(qreal width)
{
    const auto known = std::ranges::find(std::as_const(m_measured), width, &QSizeF::width);
    if (known != m_measured.cend())
        return known->height();
    setWidth(width);
    if (m_measured.size() == rememberedWidths)
        m_measured.removeFirst();
    m_measured.append({width, m_height});
    return m_height;
}

void BlockLayout::setWidth(qreal width)
{
    if (std::exchange(m_width, width) != width)
        m_height = arrange();
}

bool BlockLayout::isBreaking() const
{
    return std::ranges::any_of(m_runs, &TextRun::isBreaking);
}

void BlockLayout::breakFurther(std::chrono::milliseconds budget)
{
    for (TextRun &run : m_runs) {
        if (run.isBreaking())
            run.breakFurther(budget);
    }
    // The heights came from unfinished runs and painted lines may have moved, so both are
    // forgotten. Passing through -1 makes setWidth arrange again at the same width.
    m_measured.clear();
    m_paintedAt.reset();
    if (const qreal width = std::exchange(m_width, -1); width >= 0)
        setWidth(width);
}

void BlockLayout::paint(QPainter &painter, const QRectF &exposed, Position selectionStart, Position selectionEnd)
{
    m_paintedAt = m_width;
    if (m_shown)
        m_shown->painted = true;
    // Comes before the clip and the scroll are read, because it may widen what overflow returns,
    // as it does for code.
    paintBackground(painter, exposed);

    painter.save();
    if (overflow() > 0)
        painter.setClipRect(viewport(), Qt::IntersectClip);
    painter.translate(-scroll(), 0);
    const QColor color = textColor();
    const QColor highlight = Theme::textSelection.resolve();
    // A highlight reaches 2 above and below its text, so a run that ends at 99 still has some to
    // paint in an area that starts at 100.
    for (const TextRun &run : runsIn(exposed + selectionMargins)) {
        const auto [start, end] = rangeIn(int(&run - m_runs.data()), selectionStart, selectionEnd);
        if (start < end && isSelectable()) {
            for (const QRectF &rect : run.rects(start, end, exposed + selectionMargins))
                painter.fillRect((rect + selectionMargins).toRect(), highlight);
        }
        run.paint(painter, color);
    }
    painter.restore();

    paintForeground(painter);
}

BlockLayout::Position BlockLayout::end() const
{
    return m_runs.empty() ? Position{} : Position{int(m_runs.size()) - 1, int(m_runs.back().text().size())};
}

BlockLayout::Position BlockLayout::positionAt(QPointF point) const
{
    if (!isSelectable() || point.y() < 0)
        return {};
    if (point.y() > m_height)
        return end();
    // The first 2 units below a run belong to it: with a bottom at 40, a point at 41.5 falls in
    // that run and one at 43 in the next. Below the last run, the last one is taken.
    const auto below = std::ranges::lower_bound(m_runs, point.y() - selectionMargins.bottom(), {}, &TextRun::bottom);
    const int run = int(std::min(below, m_runs.end() - 1) - m_runs.begin());
    return {run, m_runs[run].offsetAt(point + QPointF(scroll(), 0))};
}

std::optional<BlockLayout::Anchor> BlockLayout::anchorAt(qreal y) const
{
    if (m_runs.empty())
        return Anchor{};
    const auto below = std::ranges::lower_bound(m_runs, y, {}, &TextRun::bottom);
    const int run = int(std::min(below, m_runs.end() - 1) - m_runs.begin());
    const std::optional<int> offset = m_runs[run].lineStartAt(y);
    return offset ? std::optional<Anchor>(Anchor{run, *offset}) : std::nullopt;
}

std::optional<qreal> BlockLayout::topOf(const Anchor &anchor) const
{
    // An anchor whose run has been dropped since also answers with the block's top.
    if (anchor.run < 0 || std::cmp_greater_equal(anchor.run, m_runs.size()))
        return 0;
    return m_runs[anchor.run].topOfLineAt(anchor.offset);
}

MarkdownLink BlockLayout::linkAt(QPointF point) const
{
    // Runs are found by height alone, so the scroll matters only for the point within the run.
    for (const TextRun &run : runsIn(QRectF(point, point))) {
        if (MarkdownLink link = run.linkAt(point + QPointF(scroll(), 0)); !link.isEmpty())
            return link;
    }
    return {};
}

// From offset 3 of run 0 to offset 2 of run 1, "Hello" and "World" give "lo" and "Wo" on two
// lines.
QString BlockLayout::text(Position from, Position to) const
{
    QStringList lines;
    for (int run = from.run; run <= to.run && std::cmp_less(run, m_runs.size()); ++run) {
        const auto [start, end] = rangeIn(run, from, to);
        lines.append(runText(run).mid(start, end - start));
    }
    return lines.join(u'\n');
}

bool BlockLayout::scrollBy(qreal distance)
{
    // Starts from the capped scroll, as m_scroll may exceed an overflow that shrank: with 80
    // stored and an overflow of 50, moving by -10 gives 40 at once.
    m_scroll = std::clamp(scroll() + std::round(distance), 0.0, overflow());
    return overflow() > 0;
}

QColor BlockLayout::textColor() const
{
    return Theme::ink.resolve();
}

void BlockLayout::setRuns(const QStringList &sources, const TextRun::Style &style)
{
    for (qsizetype index = 0; index < sources.size(); ++index)
        setRun(index, sources[index], style);
    keepRuns(sources.size());
}

// The index may be at most the number of runs, so new runs are added in order, without gaps.
void BlockLayout::setRun(size_t index, const QString &source, const TextRun::Style &style)
{
    if (index < m_runs.size() && m_runs[index].shows(source, style))
        return;
    noteChange(index);
    if (index == m_runs.size())
        m_runs.emplace_back(source, style);
    // A streamed run that only grew keeps what it measured.
    else if (m_runs[index].growsInto(source, style))
        m_runs[index].grow(source);
    else
        m_runs[index] = TextRun(source, style);
}

// The first dropped run is noted with its old text, so a run set in its place before the next ask
// is compared with that. The count must not exceed the number of runs.
void BlockLayout::keepRuns(size_t count)
{
    if (count < m_runs.size())
        noteChange(count);
    m_runs.erase(m_runs.begin() + std::ptrdiff_t(count), m_runs.end());
}

// Both searches need the runs in order from top to bottom. Touching counts: of runs at 0 to 20, 23
// to 43 and 46 to 66, an area from 20 to 23 yields the first two.
std::span<const TextRun> BlockLayout::runsIn(const QRectF &area) const
{
    const auto first = std::ranges::lower_bound(m_runs, area.top(), {}, &TextRun::bottom);
    return {first, std::ranges::upper_bound(first, m_runs.end(), area.bottom(), {}, &TextRun::top)};
}

void BlockLayout::paintScrollFades(QPainter &painter, QColor ground) const
{
    if (scroll() > 0)
        ui::paintFade(painter, viewport(), Qt::LeftEdge, fadeWidth, ground);
    if (scroll() < overflow())
        ui::paintFade(painter, viewport(), Qt::RightEdge, fadeWidth, ground);
}

TextRun::Style BlockLayout::bodyStyle() const
{
    return {.size = m_fontSize, .lineSpacing = bodyLineSpacing};
}

qreal BlockLayout::smallFontSize() const
{
    // A body size of 15 gives 14, while 12 stays 12.
    return std::max(m_fontSize - 1, smallestFontSize);
}

// Needs `from` not to lie after `to`. Runs outside get an empty range, and those strictly between
// the two ends are taken whole.
std::pair<int, int> BlockLayout::rangeIn(int run, Position from, Position to) const
{
    if (run < from.run || run > to.run)
        return {0, 0};
    return {run == from.run ? from.offset : 0, run == to.run ? to.offset : int(runText(run).size())};
}
