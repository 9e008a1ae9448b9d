#include "Design/Markdown/MarkdownDocument.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <numeric>

namespace {

constexpr qreal blockSpacing = 8;
/// The widths at which a long text's measured blocks are kept.
constexpr size_t measuredWidthsKept = 2;
/// The widths at which the tops of the blocks are kept: layout asks for a few in turn.
constexpr size_t topsWidthsKept = 3;

qsizetype lengthOf(const MarkdownBlock &block)
{
    qsizetype length = block.text.size();
    for (const QString &item : block.items)
        length += item.size();
    for (const QStringList &row : block.rows) {
        for (const QString &cell : row)
            length += cell.size();
    }
    return std::max<qsizetype>(length, 1);
}

} // namespace

qreal MarkdownDocument::setText(const QString &text, bool extends)
{
    const qsizetype firstChanged = m_parser.setText(text, extends);
    const qsizetype kept = std::min<qsizetype>(firstChanged, std::ssize(m_blocks));
    const qreal unchanged = heightAbove(kept, m_width);
    m_changedBlock = std::min(m_changedBlock.value_or(kept), kept);
    for (Tops &known : m_tops)
        known.tops.resize(std::min(known.tops.size(), size_t(kept) + 1));
    const QList<MarkdownBlock> &blocks = m_parser.blocks();
    m_blocks.resize(blocks.size());
    m_lengths.resize(blocks.size());
    for (qsizetype index = firstChanged; index < blocks.size(); ++index) {
        std::unique_ptr<BlockLayout> &layout = m_blocks[index];
        // A block that was laid out keeps the shaping of its runs that stayed the same; the others are laid out when
        // they are first measured or painted.
        if (layout && layout->kind() == blocks[index].kind)
            layout->setBlock(blocks[index]);
        else
            layout.reset();
        m_lengths[index] = lengthOf(blocks[index]);
    }
    m_characters = std::accumulate(m_lengths.begin(), m_lengths.end(), qsizetype(0));
    // What the blocks that changed measured no longer holds.
    for (Measured &measured : m_measured) {
        measured.inSight.erase(measured.inSight.lower_bound(kept), measured.inSight.end());
        if (measured.count <= kept)
            continue;
        measured = {.width = measured.width};
        while (measured.count < kept) {
            measured.height += layoutAt(measured.count).heightFor(measured.width) + blockSpacing;
            measured.characters += m_lengths[measured.count];
            ++measured.count;
        }
    }
    return unchanged;
}

qreal MarkdownDocument::takeUnchangedHeight()
{
    const qsizetype changed =
        std::min<qsizetype>(std::exchange(m_changedBlock, std::nullopt).value_or(0), std::ssize(m_blocks));
    const qreal top = heightAbove(changed, m_width);
    // The blocks below are painted again whole, and what they kept starts anew.
    for (qsizetype index = changed + 1; index < std::ssize(m_blocks); ++index) {
        if (const std::unique_ptr<BlockLayout> &block = m_blocks[size_t(index)])
            block->forgetChanges();
    }
    const std::unique_ptr<BlockLayout> *block = changed < std::ssize(m_blocks) ? &m_blocks[size_t(changed)] : nullptr;
    if (!block || !*block)
        return top;
    // A long text's tops are estimates, and its blocks are painted whole.
    if (isLong()) {
        (*block)->forgetChanges();
        return top;
    }
    return top + (*block)->takeUnchangedHeight(m_width).value_or(0);
}

BlockLayout &MarkdownDocument::layoutAt(qsizetype index) const
{
    std::unique_ptr<BlockLayout> &layout = m_blocks[size_t(index)];
    if (!layout)
        layout = newBlockLayout(m_parser.blocks()[index], m_fontSize);
    return *layout;
}

qreal MarkdownDocument::heightFor(qreal width) const
{
    return m_blocks.empty() ? 0 : heightAbove(std::ssize(m_blocks), width) - blockSpacing;
}

qreal MarkdownDocument::heightAbove(qsizetype index, qreal width) const
{
    // A long text's estimates change as its blocks are measured.
    if (isLong()) {
        qreal height = 0;
        for (qsizetype above = 0; above < index; ++above)
            height += heightOf(above, width);
        return height;
    }
    auto known = std::ranges::find(m_tops, width, &Tops::width);
    if (known == m_tops.end()) {
        if (m_tops.size() == topsWidthsKept)
            m_tops.erase(m_tops.begin());
        known = m_tops.insert(m_tops.end(), {.width = width});
    }
    std::vector<qreal> &tops = known->tops;
    while (std::ssize(tops) <= index)
        tops.push_back(tops.back() + heightOf(std::ssize(tops) - 1, width));
    return tops[index];
}

MarkdownDocument::Measured &MarkdownDocument::measuredAt(qreal width) const
{
    const auto found = std::ranges::find(m_measured, width, &Measured::width);
    if (found != m_measured.end())
        return *found;
    if (m_measured.size() == measuredWidthsKept)
        m_measured.erase(m_measured.begin());
    m_measured.push_back({.width = width});
    // Enough to estimate the others by: those in sight are measured as they are painted, and the rest in later turns.
    measureFurther(m_measured.back(), ui::firstSliceBudget);
    return m_measured.back();
}

void MarkdownDocument::measureFurther(Measured &measured, std::chrono::milliseconds budget) const
{
    QElapsedTimer timer;
    timer.start();
    // At least one block, so that there is a mean to estimate the others by.
    do {
        if (measured.count >= std::ssize(m_blocks))
            return;
        measured.height += layoutAt(measured.count).heightFor(measured.width) + blockSpacing;
        measured.characters += m_lengths[measured.count];
        measured.inSight.erase(measured.count);
        ++measured.count;
    } while (timer.elapsed() < budget.count());
}

qreal MarkdownDocument::heightOf(qsizetype index, qreal width) const
{
    if (!isLong())
        return layoutAt(index).heightFor(width) + blockSpacing;
    const Measured &measured = measuredAt(width);
    if (index < measured.count || measured.inSight.contains(index))
        return layoutAt(index).heightFor(width) + blockSpacing;
    return std::round(double(m_lengths[index]) * measured.height / double(std::max<qsizetype>(measured.characters, 1)));
}

bool MarkdownDocument::isShown(qsizetype index) const
{
    if (!isLong())
        return true;
    const Measured &measured = measuredAt(m_width);
    return index < measured.count || measured.inSight.contains(index);
}

qreal MarkdownDocument::topOf(qsizetype index) const
{
    return heightAbove(index, m_width);
}

std::optional<MarkdownDocument::Anchor> MarkdownDocument::anchorAt(qreal y) const
{
    Hit found = hit({0, y});
    // Of a long text, the block there is laid out first, as the paint that shows it lays it out, so that the place is
    // held by the character that starts the line there: its top stays where it was estimated, and the reader sees that
    // line there. Held by the block's top, another line of it would come there at another width. Laid out, it may end
    // above `y`, in the next one.
    while (found.block && !isShown(found.index)) {
        measuredAt(m_width).inSight.insert(found.index);
        found = hit({0, y});
    }
    if (!found.block)
        return std::nullopt;
    const std::optional<BlockLayout::Anchor> inBlock = found.block->anchorAt(found.point.y());
    return inBlock ? std::optional<Anchor>(Anchor{found.index, *inBlock}) : std::nullopt;
}

std::optional<qreal> MarkdownDocument::topOf(const Anchor &anchor) const
{
    if (anchor.block >= std::ssize(m_blocks))
        return std::nullopt;
    if (anchor.inBlock.run < 0)
        return topOf(qsizetype(anchor.block));
    if (!isShown(anchor.block))
        return std::nullopt;
    layoutAt(anchor.block).setWidth(m_width);
    const std::optional<qreal> inBlock = layoutAt(anchor.block).topOf(anchor.inBlock);
    return inBlock ? std::optional<qreal>(topOf(qsizetype(anchor.block)) + *inBlock) : std::nullopt;
}

std::optional<qreal> MarkdownDocument::placeOf(const Anchor &anchor) const
{
    if (anchor.block >= std::ssize(m_blocks))
        return std::nullopt;
    // Of a long text, the block is laid out as one in sight is, before those above it.
    if (!isShown(anchor.block))
        measuredAt(m_width).inSight.insert(anchor.block);
    return topOf(anchor);
}

bool MarkdownDocument::isBreaking() const
{
    if (isLong() && measuredAt(m_width).count < std::ssize(m_blocks))
        return true;
    // Only a block with more characters than are laid out at once can hold a run that breaks its lines in slices:
    // asking each of them, at each paint, would walk every run of a long reply.
    for (size_t index = 0; index < m_blocks.size(); ++index) {
        if (m_lengths[index] > ui::longestLaidOutAtOnce && m_blocks[index] && m_blocks[index]->isBreaking())
            return true;
    }
    return false;
}

void MarkdownDocument::breakFurther(std::chrono::milliseconds budget)
{
    m_tops.clear();
    QElapsedTimer timer;
    timer.start();
    if (isLong()) {
        Measured &measured = measuredAt(m_width);
        if (measured.count < std::ssize(m_blocks)) {
            measureFurther(measured, budget);
            return;
        }
    }
    for (const auto &block : m_blocks) {
        if (timer.elapsed() >= budget.count())
            return;
        if (block && block->isBreaking())
            block->breakFurther(std::chrono::milliseconds(budget.count() - timer.elapsed()));
    }
}

bool MarkdownDocument::layOutBetween(qreal top, qreal bottom) const
{
    if (!isLong())
        return false;
    Measured &measured = measuredAt(m_width);
    bool laidOut = false;
    qreal y = 0;
    for (qsizetype index = 0; index < std::ssize(m_blocks) && y <= bottom + blockSpacing; ++index) {
        qreal height = heightOf(index, m_width);
        if (index >= measured.count && y + height >= top && measured.inSight.insert(index).second) {
            height = heightOf(index, m_width);
            laidOut = true;
        }
        y += height;
    }
    return laidOut;
}

void MarkdownDocument::paint(QPainter &painter, const QRectF &exposed, const Range &selection) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(exposed);
    const int first = firstBlockBelow(exposed.top());
    qreal top = heightAbove(first, m_width);
    for (int index = first; std::cmp_less(index, m_blocks.size()) && top <= exposed.bottom() + blockSpacing; ++index) {
        // Of a long text, a block that comes into sight is laid out before those above it.
        if (!isShown(index) && top + heightOf(index, m_width) >= exposed.top())
            measuredAt(m_width).inSight.insert(index);
        const qreal nextTop = top + heightOf(index, m_width);
        if (nextTop >= exposed.top() && isShown(index)) {
            BlockLayout &block = layoutAt(index);
            block.setWidth(m_width);
            painter.translate(0, top);
            block.paint(painter, exposed.translated(0, -top), startIn(index, selection), endIn(index, selection));
            painter.translate(0, -top);
        }
        top = nextTop;
    }
}

int MarkdownDocument::firstBlockBelow(qreal y) const
{
    // A long text's tops are estimates that painting itself refines, so it is walked from the start.
    if (isLong() || m_blocks.empty())
        return 0;
    heightAbove(std::ssize(m_blocks), m_width);
    const std::vector<qreal> &tops = std::ranges::find(m_tops, m_width, &Tops::width)->tops;
    // The first block whose next one starts at or below y.
    const auto next = std::ranges::lower_bound(tops.begin() + 1, tops.end(), y);
    return int(std::min(next - tops.begin() - 1, std::ssize(m_blocks) - 1));
}

MarkdownDocument::Position MarkdownDocument::positionAt(QPointF point) const
{
    const Hit found = hit(point);
    return found.block ? Position{found.index, found.block->positionAt(found.point)} : Position{};
}

bool MarkdownDocument::isSelectableAt(QPointF point) const
{
    const Hit found = hit(point);
    return found.block && found.block->isSelectable();
}

MarkdownLink MarkdownDocument::linkAt(QPointF point) const
{
    const Hit found = hit(point);
    return found.block ? found.block->linkAt(found.point) : MarkdownLink();
}

bool MarkdownDocument::scrollAt(qreal y, qreal distance)
{
    const Hit found = hit({0, y});
    return found.block && found.block->scrollBy(distance);
}

MarkdownDocument::Range MarkdownDocument::all() const
{
    return m_blocks.empty() ? Range{} : Range{{}, {int(m_blocks.size()) - 1, layoutAt(std::ssize(m_blocks) - 1).end()}};
}

MarkdownDocument::Range MarkdownDocument::wordAt(Position position) const
{
    Range range = runAt(position);
    if (range.isEmpty())
        return range;
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, layoutAt(position.block).runText(position.inBlock.run));
    words.setPosition(std::min(position.inBlock.offset, range.end.inBlock.offset - 1));
    range.end.inBlock.offset = int(words.toNextBoundary());
    range.start.inBlock.offset = int(words.toPreviousBoundary());
    return range;
}

MarkdownDocument::Range MarkdownDocument::runAt(Position position) const
{
    if (m_blocks.empty() || !layoutAt(position.block).isSelectable())
        return {position, position};
    const int run = position.inBlock.run;
    const int length = int(layoutAt(position.block).runText(run).size());
    return {{position.block, {run, 0}}, {position.block, {run, length}}};
}

QString MarkdownDocument::selectedText(const Range &range) const
{
    QStringList parts;
    for (int index = range.start.block; index <= range.end.block && std::cmp_less(index, m_blocks.size()); ++index) {
        if (layoutAt(index).isSelectable())
            parts.append(layoutAt(index).text(startIn(index, range), endIn(index, range)));
    }
    parts.removeAll(QString());
    return parts.join(u"\n\n");
}

QString MarkdownDocument::plainText() const
{
    QStringList parts;
    for (qsizetype index = 0; index < std::ssize(m_blocks); ++index)
        parts.append(layoutAt(index).spokenText());
    return parts.join(u'\n');
}

MarkdownDocument::Hit MarkdownDocument::hit(QPointF point) const
{
    if (m_blocks.empty())
        return {0, nullptr, point};
    int index = 0;
    for (; std::cmp_less(index + 1, m_blocks.size()); ++index) {
        const qreal height = heightOf(index, m_width);
        if (point.y() < height - blockSpacing / 2)
            break;
        point.ry() -= height;
    }
    layoutAt(index).setWidth(m_width);
    return {index, &layoutAt(index), point};
}

BlockLayout::Position MarkdownDocument::startIn(int block, const Range &range) const
{
    return block == range.start.block ? range.start.inBlock : BlockLayout::Position{};
}

BlockLayout::Position MarkdownDocument::endIn(int block, const Range &range) const
{
    if (block < range.start.block || block > range.end.block)
        return {};
    return block == range.end.block ? range.end.inBlock : layoutAt(block).end();
}
