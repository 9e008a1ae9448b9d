#include "Design/Engine/LazyGrid.h"

#include "Design/Engine/KeyedRows.h"
#include "Design/Engine/Watcher.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace ui {
namespace {

constexpr int unmeasured = -1;
constexpr int firstEstimate = 120;
/// Rows are built this far beyond the viewport, for their shadows and for Tab to reach.
constexpr int overscan = 60;
/// While the list scrolls, the rows up to this far beyond that, in the direction it moves, are built ahead a few at a
/// step. A line of cards that comes into sight has then been built and measured over the steps before, rather than all
/// of it within the frame that shows it.
constexpr int lookahead = 320;
/// A step builds ahead as few rows as keep each of them built before the step that brings it near, spread evenly over
/// the steps until then, at least one and at most this many: a step then builds about as much as the next, rather
/// than two rows at one step and none at the next.
constexpr int mostBuiltAheadPerStep = 2;
/// Rows whose items leave the list are kept out of sight, this many of the latest, for their items to come back: a
/// letter typed into a search and taken back again brings back the rows that it took away, as they were.
constexpr size_t retiredKept = 64;
/// Lines of rows that stay beyond those built ahead, where they can be handed other items.
constexpr qsizetype lingeringLines = 2;
constexpr int maximumPasses = 24;
constexpr QSize idealSize(320, 240);

Element *buildAccessory(const View &view, Element *parent)
{
    return view.isEmpty() ? nullptr : column({view}).build(parent);
}

} // namespace

LazyGrid::LazyGrid(
    Element *parent, std::unique_ptr<Rows> rows, Columns columns, const ListOptions &options, bool footerFillsSight)
    : ScrollArea(parent, Axis::Vertical, options.scroll),
      m_rows(std::move(rows)),
      m_columns(columns),
      m_spacing(options.spacing),
      m_padding(options.padding),
      m_maxWidth(options.maxWidth),
      m_header(buildAccessory(options.header, viewport())),
      m_footer(buildAccessory(options.footer, viewport())),
      m_footerFillsSight(footerFillsSight),
      m_handsRowsOn(options.handsRowsOn && m_rows->rowsTakeAnyItem())
{
    semantics().role = Role::List;
    watchKeys(*this, *m_rows, [this](const QStringList &keys) { setKeys(keys); });
}

LazyGrid::~LazyGrid()
{
    dismantle();
}

Extent LazyGrid::measureWidth()
{
    return Extent::flexible(idealSize.width());
}

Extent LazyGrid::measureHeight(int)
{
    return Extent::flexible(idealSize.height());
}

void LazyGrid::setKeys(const QStringList &keys)
{
    if (keys != m_keys) {
        carryOver(keys);
        // Rows that the change moves out of sight, others having come before them, may come back in turn.
        m_retiresLeavers = true;
    }
    std::erase_if(m_cells, [](auto &entry) {
        if (entry.second.update(entry.first))
            return false;
        delete entry.second.element;
        return true;
    });
    rearrange();
}

// Moves what is known by index (heights, cells, the anchor) to the indexes of the new list.
void LazyGrid::carryOver(const QStringList &keys)
{
    // No key repeats in either list. So the keys that both begin with keep their indexes, and none of the others is
    // among them; of those after, a list that only lost some keys, or only gained some, keeps the others in order and
    // is matched by walking along both. Only a change of both kinds looks each key up.
    const qsizetype shared = std::ranges::mismatch(m_keys, keys).in1 - m_keys.begin();
    std::vector<qsizetype> moved(m_keys.size() - shared, -1);
    const auto walked = [&](bool lost) {
        qsizetype i = shared, old = shared;
        while (i < keys.size() && old < m_keys.size()) {
            if (keys[i] == m_keys[old])
                moved[old++ - shared] = i++;
            else if (lost)
                ++old;
            else
                ++i;
        }
        return lost ? i == keys.size() : old == m_keys.size();
    };
    if (!moved.empty() && !walked(keys.size() < m_keys.size())) {
        std::ranges::fill(moved, -1);
        QHash<QString, qsizetype> indexes;
        indexes.reserve(keys.size() - shared);
        for (qsizetype i = shared; i < keys.size(); ++i)
            indexes.insert(keys[i], i);
        for (qsizetype old = shared; old < m_keys.size(); ++old)
            moved[old - shared] = indexes.value(m_keys[old], -1);
    }
    const auto newIndex = [&](qsizetype old) { return old < shared ? old : moved[old - shared]; };

    std::vector<int> heights(keys.size(), unmeasured);
    for (qsizetype old = 0; old < m_keys.size(); ++old) {
        if (m_heights[old] != unmeasured && newIndex(old) >= 0)
            heights[newIndex(old)] = m_heights[old];
    }

    // The anchor passes to the first row in sight that is still there.
    const std::optional<qsizetype> anchor = std::exchange(m_anchor, std::nullopt);
    std::map<qsizetype, Cell> cells;
    for (auto &[old, cell] : m_cells) {
        const qsizetype index = newIndex(old);
        if (index < 0) {
            retire(m_keys.at(old), std::move(cell));
            continue;
        }
        if (anchor && !m_anchor && old >= *anchor) {
            m_anchor = index;
            m_anchorTop = cell.top;
        }
        cells.emplace(index, std::move(cell));
    }

    m_keys = keys;
    m_heights = std::move(heights);
    m_cells = std::move(cells);
}

int LazyGrid::heightOf(Element *element, int width) const
{
    QList<Element *> present;
    if (element)
        element->collect(present);
    return present.isEmpty() ? 0 : element->heightRange(element->widthRange().within(width)).ideal;
}

// Returns the length of the whole content.
int LazyGrid::layOutLines()
{
    const int headerHeight = heightOf(m_header, m_width);
    const int estimate = m_estimate.value_or(firstEstimate);
    int y = m_padding.top() + (headerHeight > 0 ? headerHeight + m_spacing : 0);
    m_lineTops.clear();
    for (size_t first = 0; first < m_heights.size(); first += m_columnCount) {
        int height = unmeasured;
        for (size_t i = first; i < std::min(first + m_columnCount, m_heights.size()); ++i)
            height = std::max(height, m_heights[i]);
        m_lineTops.push_back(y);
        if (height != 0)
            y += (height == unmeasured ? estimate : height) + m_spacing;
    }
    m_lineTops.push_back(y);
    const int footerHeight = std::max(heightOf(m_footer, m_width), footerRoom());
    return y + (footerHeight > 0 ? footerHeight : -m_spacing) + m_padding.bottom();
}

int LazyGrid::footerRoom() const
{
    if (!m_footerFillsSight || m_lineTops.empty())
        return 0;
    return std::max(0, viewportLength() - m_lineTops.back() - m_padding.bottom());
}

void LazyGrid::followAnchor()
{
    const int length = layOutLines();
    const int top = m_anchor ? topOf(*m_anchor) : m_anchorTop;
    const int shift = top - std::exchange(m_anchorTop, top);
    // At the very top, rows added before the first come into sight.
    setContentLength(length, position() == 0 ? 0 : shift);
}

void LazyGrid::seekTarget()
{
    const qsizetype index = target() ? m_keys.indexOf(target()->key) : -1;
    if (index < 0)
        return;
    const int height = m_lineTops[index / m_columnCount + 1] - topOf(index) - m_spacing;
    const int wanted = std::clamp(positionShowing(topOf(index), height, target()->anchor), 0, maximumPosition());
    if (wanted != position())
        scrollTo(wanted);
}

LazyGrid::Range LazyGrid::itemsBetween(int top, int bottom) const
{
    const auto lines = std::span(m_lineTops).first(m_lineTops.size() - 1);
    const qsizetype first = std::ranges::upper_bound(lines, top) - lines.begin() - 1;
    const qsizetype end = std::ranges::lower_bound(lines, bottom) - lines.begin();
    return {std::max<qsizetype>(0, first) * m_columnCount, std::min(end * m_columnCount, m_keys.size())};
}

LazyGrid::Range LazyGrid::itemsNearViewport() const
{
    return itemsBetween(position() - overscan, position() + viewportLength() + overscan);
}

LazyGrid::Range LazyGrid::itemsAhead(int direction) const
{
    if (direction > 0) {
        const int bottom = position() + viewportLength() + overscan;
        return itemsBetween(bottom, bottom + lookahead);
    }
    const int top = position() - overscan;
    return itemsBetween(top - lookahead, top);
}

LazyGrid::Range LazyGrid::itemsKept() const
{
    return itemsBetween(position() - overscan - lookahead, position() + viewportLength() + overscan + lookahead);
}

bool LazyGrid::isHeld(const Cell &cell) const
{
    return cell.element->isAncestorOf(window()->focusWidget()) || cell.element->isPressed();
}

std::optional<LazyGrid::Cell> LazyGrid::takeLeaver(qsizetype index)
{
    // Showing a widget has Qt ask the display server where the pointer is, and wait for the answer behind all that
    // the server still has to draw; a row that stays shown and takes another item asks nothing. A row that has left,
    // at either end, takes the item of one that comes out of sight, and its place once it shows it. One that comes in
    // sight is built and shown, so that Qt gives it the pointer if it comes under it.
    const qsizetype line = index / m_columnCount;
    const bool comesInSight = m_lineTops[line + 1] > position() && m_lineTops[line] < position() + viewportLength();
    if (!m_handsRowsOn || m_retiresLeavers || m_cells.empty() || comesInSight)
        return std::nullopt;
    const Range kept = itemsKept();
    auto leaver = m_cells.begin();
    if (leaver->first >= kept.first || isHeld(leaver->second)) {
        leaver = std::prev(m_cells.end());
        if (leaver->first < kept.end || isHeld(leaver->second))
            return std::nullopt;
    }
    Cell cell = std::move(leaver->second);
    m_cells.erase(leaver);
    bool taken = false;
    cell.element->changeApart([&] { applyAtOnce([&] { taken = cell.update(index); }); });
    if (taken) {
        cell.element->endFades();
        return cell;
    }
    delete cell.element;
    return std::nullopt;
}

bool LazyGrid::buildAhead(Range ahead, int direction, int distance)
{
    // The rows not built yet, nearest first, and how many of them a step must build for the j-th to be built within
    // the steps left before it comes near, were the list to go on as it moved at this step.
    const int edge = direction > 0 ? position() + viewportLength() + overscan : position() - overscan;
    std::vector<qsizetype> unbuilt;
    double perStep = 0;
    for (qsizetype step = 0; step < ahead.end - ahead.first; ++step) {
        const qsizetype i = direction > 0 ? ahead.first + step : ahead.end - 1 - step;
        if (m_cells.contains(i))
            continue;
        unbuilt.push_back(i);
        const qsizetype line = i / m_columnCount;
        const int away = direction > 0 ? m_lineTops[line] - edge : edge - m_lineTops[line + 1];
        const int stepsLeft = std::max(0, away) / std::max(1, distance) + 1;
        perStep = std::max(perStep, static_cast<double>(unbuilt.size()) / stepsLeft);
    }
    const auto wanted = static_cast<size_t>(std::clamp(static_cast<int>(std::ceil(perStep)), 1, mostBuiltAheadPerStep));
    bool changed = false;
    for (const qsizetype i : std::span(unbuilt).first(std::min(wanted, unbuilt.size()))) {
        const int height = heightOf(&cellAt(i), m_columnWidth);
        changed = std::exchange(m_heights[i], height) != height || changed;
    }
    return changed;
}

void LazyGrid::retire(const QString &key, Cell cell)
{
    // As if the row were gone: hiding it would hand its focus on to the next row.
    if (QWidget *focus = window()->focusWidget(); focus && cell.element->isAncestorOf(focus))
        focus->clearFocus();
    cell.element->hide();
    m_retired.push_back({key, std::move(cell)});
    if (m_retired.size() > retiredKept) {
        delete m_retired.front().second.element;
        m_retired.pop_front();
    }
}

std::optional<LazyGrid::Cell> LazyGrid::takeRetired(qsizetype index)
{
    const auto found = std::ranges::find(m_retired, m_keys.at(index), &std::pair<QString, Cell>::first);
    if (found == m_retired.end())
        return std::nullopt;
    Cell cell = std::move(found->second);
    m_retired.erase(found);
    if (!cell.update(index)) {
        delete cell.element;
        return std::nullopt;
    }
    cell.element->show();
    return cell;
}

Element &LazyGrid::cellAt(qsizetype index)
{
    if (const auto found = m_cells.find(index); found != m_cells.end())
        return *found->second.element;

    std::optional<Cell> cell = takeRetired(index);
    if (!cell)
        cell = takeLeaver(index);
    if (!cell) {
        Rows::Row row = m_rows->row(index);
        cell = Cell{row.view.asOneElement().build(viewport()), std::move(row.update)};
    }
    Element *element = cell->element;
    const auto next = std::next(m_cells.emplace(index, std::move(*cell)).first);
    if (Element *follower = next != m_cells.end() ? next->second.element : m_footer)
        element->stackUnder(follower);
    return *element;
}

// Returns whether any height was news.
bool LazyGrid::measure(Range range)
{
    bool changed = false;
    int sum = 0;
    for (qsizetype i = range.first; i < range.end; ++i) {
        const int height = heightOf(&cellAt(i), m_columnWidth);
        changed = std::exchange(m_heights[i], height) != height || changed;
        sum += height;
    }
    // Fixed from then on: a moving estimate would make the scroll bar swim.
    if (!m_estimate && sum > 0)
        m_estimate = std::max(1, sum / static_cast<int>(range.end - range.first));
    return changed;
}

void LazyGrid::placeCells(Range range, Range kept)
{
    // A cell is offered the height of its line, which a card that fills its height takes, so that a line of cards
    // is even; any other keeps its own.
    const auto put = [this](Element *element, int x, int top, int width, int line = 0) {
        if (const int height = heightOf(element, width); height > 0)
            element->placeWithin({x, top - position(), width, std::max(height, line)}, Align::TopLeading);
        else if (element)
            element->hide();
    };
    carryContent();
    put(m_header, m_left, m_padding.top(), m_width);
    put(m_footer, m_left, m_lineTops.back(), m_width, footerRoom());

    // Rows that can be handed another item stay a little beyond those built ahead, for the rows that come to take: a
    // line of cards leaves at once, and the rows that come are built ahead one or two at a step.
    const qsizetype lingering = m_handsRowsOn && !m_retiresLeavers ? lingeringLines * m_columnCount : 0;
    for (auto entry = m_cells.begin(); entry != m_cells.end();) {
        auto &[index, cell] = *entry;
        const bool isNear = index >= range.first && index < range.end;
        const bool isKept = index >= kept.first - lingering && index < kept.end + lingering;
        if (!isNear && !isKept && !isHeld(cell)) {
            if (m_retiresLeavers)
                retire(m_keys.at(index), std::move(cell));
            else
                delete cell.element;
            entry = m_cells.erase(entry);
            continue;
        }
        cell.top = topOf(index);
        // A row kept beyond the overscan that lies as far out already is left where it is until it comes near: it is
        // out of sight either way, and moving it at each step would cost as much as moving those in sight.
        const QRect near = viewport()->rect().adjusted(0, -overscan, 0, overscan);
        if (!isNear && isKept && cell.element->isVisibleTo(viewport()) && !cell.element->geometry().intersects(near)) {
            ++entry;
            continue;
        }
        const int x = m_left + static_cast<int>(index % m_columnCount) * (m_columnWidth + m_spacing);
        const int line = m_lineTops[index / m_columnCount + 1] - cell.top - m_spacing;
        put(cell.element, x, cell.top, m_columnWidth, line);
        if (!isNear && !isKept && cell.top < position())
            cell.element->move(x, std::min(cell.element->y(), -cell.element->height()));
        ++entry;
    }
}

void LazyGrid::arrangeContent()
{
    const int outerWidth = std::min(viewport()->width(), m_maxWidth);
    m_left = (viewport()->width() - outerWidth) / 2 + m_padding.left();
    m_width = std::max(0, outerWidth - m_padding.left() - m_padding.right());
    const ColumnPlan plan = planColumns(m_columns, m_width, m_spacing);
    m_columnCount = plan.count;
    m_columnWidth = plan.width;

    // Only a scroll builds ahead, in the direction that it went; a list that changes or follows its end does not.
    const int direction = position() == m_placedPosition ? 0 : (position() > m_placedPosition ? 1 : -1);
    // Measuring rows moves those after them, which may bring yet others into sight.
    Range range;
    Range ahead;
    bool builtAhead = direction == 0;
    for (int pass = 0;; ++pass) {
        followAnchor();
        seekTarget();
        // The display server copies what stays in sight while the rows that come are built and measured, rather than
        // after; a row measured above the anchor moves the rest again, which placing copies in turn.
        if (pass == 0 && direction != 0)
            carryContent();
        range = itemsNearViewport();
        if (pass == maximumPasses)
            break;
        if (measure(range))
            continue;
        if (builtAhead)
            break;
        builtAhead = true;
        ahead = itemsAhead(direction);
        if (!buildAhead(ahead, direction, std::abs(position() - m_placedPosition)))
            break;
    }
    // Rows built ahead stay while they are that near, whichever way the list moves next.
    placeCells(range, itemsKept());
    m_placedPosition = position();
    m_retiresLeavers = false;

    m_anchor.reset();
    for (qsizetype i = range.first; i < range.end && (!m_anchor || topOf(i) <= position()); i += m_columnCount)
        m_anchor = i;
    m_anchorTop = m_anchor ? topOf(*m_anchor) : 0;
}

} // namespace ui
