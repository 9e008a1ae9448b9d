/*
 * Arranges child views in rows, columns, layers, wrapped lines and grids, and makes the spacers,
 * gaps and dividers that go between them. Each function returns a View whose factory creates the
 * container and adds the children when it is built. Flow and grid share Lines: the subclass splits
 * the items into measured lines for a width, and the base adds up their height or places them.
 * Lines are worked out afresh for measuring and for arranging, so both agree only while lines()
 * depends on nothing but the width and the items.
 */
#include "Design/Kit/Stacks.h"

#include "Design/Engine/KeyedRows.h"
#include "Design/Engine/Stack.h"

namespace ui {
namespace {

/// Children in lines, one below the other. Subclasses say what each line holds.
class Lines : public Container {
public:
    Lines(Element *parent, int spacing, int lineSpacing) : Container(parent), m_lineSpacing(lineSpacing)
    {
        // Set here because the spacing is a member of the base, which the stack's own `spacing`
        // accessor reads back.
        m_spacing = spacing;
    }

protected:
    struct Cell {
        Element *item = nullptr;
        QSize size;
    };
    struct Line {
        QList<Cell> cells;
        QSize size{0, 0};
    };

    virtual QList<Line> lines(int width) const = 0;
    virtual int lineStart(int /*spare*/) const { return 0; }
    virtual Align cellAlignment() const = 0;

    // Adds an item to the line as a cell of the given width, as tall as the item is at that width.
    // The line grows to its tallest cell. Spacing goes only between cells: widths of 40 and 60
    // with a spacing of 8 make 40, then 108. The size must be updated before the cell is appended,
    // since an empty line is how the first cell is recognised.
    void append(Line &line, Element *item, int width) const
    {
        const int height = item->heightRange(item->widthRange().within(width)).ideal;
        line.size = {
            line.size.width() + (line.cells.isEmpty() ? 0 : spacing()) + width, std::max(line.size.height(), height)};
        line.cells.append({item, {width, height}});
    }

private:
    Extent measureHeight(int width) override
    {
        // Starts one gap below zero, as n lines have n - 1 gaps: two lines of 20 with a gap of 6
        // give -6 + 26 + 26 = 46. Without lines the result would be negative, so it is raised to
        // 0.
        int height = -m_lineSpacing;
        for (const Line &line : lines(width))
            height += line.size.height() + m_lineSpacing;
        return Extent::fixed(std::max(0, height));
    }

    void arrange(QRect bounds) override
    {
        int y = bounds.y();
        for (const Line &line : lines(bounds.width())) {
            int x = bounds.x() + lineStart(bounds.width() - line.size.width());
            for (const Cell &cell : line.cells) {
                // Each cell is offered the full height of its line, so that cellAlignment() can
                // place shorter items within it.
                cell.item->placeWithin({x, y, cell.size.width(), line.size.height()}, cellAlignment());
                x += cell.size.width() + spacing();
            }
            y += line.size.height() + m_lineSpacing;
        }
    }

    int m_lineSpacing;
};

class DesktopFlowLayout final : public Lines {
public:
    using Lines::Lines;

private:
    Extent combinedWidths() override
    {
        // A width of 0 means no limit to lines(), so everything lands on one line, whose width is
        // the ideal one.
        const QList<Line> unbroken = lines(0);
        return Extent::flexible(unbroken.isEmpty() ? 0 : unbroken.first().size.width());
    }

    QList<Line> lines(int width) const override
    {
        const int limit = width > 0 ? width : unbounded;
        QList<Line> made;
        for (Element *item : items()) {
            // What is wider than the limit would be cut off by the edge, so it is asked to fit.
            const int itemWidth = std::min(item->widthRange().ideal, limit);
            // With a limit of 100 and a spacing of 8, items of 40 and 50 share a line of 98; a
            // third of 30 would make it 136 and starts a new one. The first item needs no such
            // test, as there is no line yet.
            if (made.isEmpty() || made.last().size.width() + spacing() + itemWidth > limit)
                made.emplace_back();
            append(made.last(), item, itemWidth);
        }
        return made;
    }

    int lineStart(int spare) const override
    {
        // Shifts the line by a share of the room left over: a fraction of 0.5 with 30 to spare
        // starts it 15 further in.
        return static_cast<int>(spare * fractions(m_alignment.value_or(Align::Leading)).x());
    }
    Align cellAlignment() const override { return Align::Leading; }
};

class Grid final : public Lines {
public:
    Grid(Element *parent, Columns columns, int spacing) : Lines(parent, spacing, spacing), m_columns(columns) {}

private:
    Extent combinedWidths() override
    {
        int widest = m_columns.minWidth;
        for (Element *item : items())
            widest = std::max(widest, item->widthRange().ideal);
        // Columns are equal, so the widest item sets the width of all: 100 wide with a spacing of
        // 10 and 3 columns gives 110 * 3 - 10 = 320. A count of 0 leaves the number open and is
        // measured as one column.
        return Extent::flexible((widest + spacing()) * std::max(1, m_columns.count) - spacing());
    }

    QList<Line> lines(int width) const override
    {
        const ColumnPlan plan = planColumns(m_columns, width, spacing());
        QList<Line> made;
        for (Element *item : items()) {
            // Items fill a row up to the planned count before the next row begins; the last row
            // may stay short.
            if (made.isEmpty() || made.last().cells.size() == plan.count)
                made.emplace_back();
            append(made.last(), item, plan.width);
        }
        return made;
    }

    Align cellAlignment() const override { return m_alignment.value_or(Align::TopLeading); }

    Columns m_columns;
};

/// Empty room, or a line: something whose shape follows the direction of its stack.
class Strut final : public Element {
public:
    Strut(Element *parent, Extent along, Extent across) : Element(parent), m_along(along), m_across(across) {}

    // Only the extent along the stack counts, so a divider, flexible across but fixed along, is
    // not a spacer.
    bool isSpacer() const override { return m_along.max == unbounded; }

private:
    // Asks the parent on each measurement, so the parent has to be an element with an axis.
    bool isInRow() const { return parentElement()->axis() == Axis::Horizontal; }
    Extent measureWidth() override { return isInRow() ? m_along : m_across; }
    Extent measureHeight(int) override { return isInRow() ? m_across : m_along; }

    Extent m_along;
    Extent m_across;
};

// Makes a view whose factory creates a Kind with these arguments and adds the children. A factory
// may run many times and is copied with its view, so the children are held in one shared constant
// list and are not moved out of it.
template <typename Kind, typename... Arguments> View containing(Views children, Arguments... arguments)
{
    return View::fromElement(
        [children = std::make_shared<const Views>(std::move(children)), arguments...](Element *parent) {
            auto *container = new Kind(parent, arguments...);
            container->add(*children);
            return container;
        });
}

View strut(Extent along, Extent across)
{
    return View::fromElement([=](Element *parent) { return new Strut(parent, along, across); });
}

} // namespace

View row(Views children)
{
    return containing<Stack>(std::move(children), Axis::Horizontal);
}

View column(Views children)
{
    return containing<Stack>(std::move(children), Axis::Vertical);
}

View layers(Views children)
{
    return containing<Pile>(std::move(children));
}

View flow(Views children, int spacing, int rowSpacing)
{
    return containing<DesktopFlowLayout>(std::move(children), spacing, rowSpacing);
}

View grid(Views children, Columns columns, int spacing)
{
    return containing<Grid>(std::move(children), columns, spacing);
}

View spacer(int minLength)
{
    return strut({minLength, minLength, unbounded}, {});
}

View gap(int length)
{
    return strut(Extent::fixed(length), {});
}

View divider(Paint color)
{
    return strut(Extent::fixed(1), Extent::flexible()).background(std::move(color));
}

} // namespace ui
