#pragma once

#include "Design/Engine/ScrollArea.h"
#include "Design/Kit/Lists.h"

#include <deque>
#include <map>

namespace ui {

/// A scroll area of keyed rows in one or more columns, of which only those near the viewport exist.
///
/// Rows not yet seen count with an estimated height. The first row in sight is the anchor: whatever is measured,
/// added or removed before it, it stays where it is on the screen.
class LazyGrid final : public ScrollArea {
public:
    /// Where `footerFillsSight`, the footer is offered the room left in the viewport under the rows, which a
    /// placeholder in it fills.
    LazyGrid(Element *parent, std::unique_ptr<Rows> rows, Columns columns, const ListOptions &options,
        bool footerFillsSight = false);
    ~LazyGrid() override;

private:
    struct Cell {
        Element *element = nullptr;
        std::function<bool(qsizetype)> update;
        int top = 0;
    };
    struct Range {
        qsizetype first = 0;
        qsizetype end = 0;
    };

    Extent measureWidth() override;
    Extent measureHeight(int width) override;
    void arrangeContent() override;

    void setKeys(const QStringList &keys);
    void carryOver(const QStringList &keys);
    int layOutLines();
    void followAnchor();
    void seekTarget();
    Range itemsBetween(int top, int bottom) const;
    Range itemsNearViewport() const;
    /// The rows beyond those near the viewport that a scroll in `direction` (1 down, -1 up) builds ahead.
    Range itemsAhead(int direction) const;
    /// The rows that stay built where the list is now: those near the viewport and those built ahead of them.
    Range itemsKept() const;
    /// Whether a row must stay although it is out of reach: it holds the focus or the pointer's press.
    bool isHeld(const Cell &cell) const;
    /// A row that has left, handed the item at `index` and showing it, if there is one.
    std::optional<Cell> takeLeaver(qsizetype index);
    bool measure(Range range);
    /// Builds and measures a few rows of `ahead` that are not built yet, the nearest first, for a scroll that moved
    /// `distance` at this step; returns whether any height was news.
    bool buildAhead(Range ahead, int direction, int distance);
    /// Removes the rows that are outside `kept`, unless they hold the focus or the pointer, and places the others.
    void placeCells(Range range, Range kept);
    Element &cellAt(qsizetype index);
    /// Keeps the row of an item that has left the list out of sight, in case it comes back.
    void retire(const QString &key, Cell cell);
    /// The row kept for the item at `index`, handed that item, if there is one that can show it.
    std::optional<Cell> takeRetired(qsizetype index);
    int heightOf(Element *element, int width) const;
    int footerRoom() const;
    int topOf(qsizetype index) const { return m_lineTops[index / m_columnCount]; }

    std::unique_ptr<Rows> m_rows;
    Columns m_columns;
    int m_spacing;
    QMargins m_padding;
    int m_maxWidth;
    Element *m_header;
    Element *m_footer;
    bool m_footerFillsSight;

    QStringList m_keys;
    /// By item; negative until it has been measured.
    std::vector<int> m_heights;
    std::optional<int> m_estimate;
    /// By line, and one more for the end of the last.
    std::vector<int> m_lineTops;
    std::map<qsizetype, Cell> m_cells;
    /// By key, the latest last.
    std::deque<std::pair<QString, Cell>> m_retired;
    /// Whether the rows that leave at the next placing are retired rather than removed: the keys have changed.
    bool m_retiresLeavers = false;
    /// Whether rows that leave stay, a few of them, out of sight, to be handed the items of rows that come.
    bool m_handsRowsOn;

    int m_left = 0;
    int m_width = 0;
    int m_columnCount = 1;
    int m_columnWidth = 0;
    std::optional<qsizetype> m_anchor;
    int m_anchorTop = 0;
    /// The position at which the rows were last placed.
    int m_placedPosition = 0;
};

} // namespace ui
