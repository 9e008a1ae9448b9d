/*
 * Lays out children in a row, a column or a pile. Widths are settled first and heights are
 * measured at those widths; arranging works both out again before it places the children. Along
 * its axis a stack adds up its children's extents and shares the length among their claims, while
 * across it the extents are merged with `|` and each child is fitted by itself. A group box takes
 * its axis from its parent, and a pile merges extents in both directions.
 */
#include "Design/Engine/Stack.h"

#include <limits>

namespace ui {
namespace {

// A spacer gets the lowest priority an int can hold, so no item's own priority can rank below it.
Claim claimOf(const Element &item, Extent extent)
{
    return {extent, item.isSpacer() ? std::numeric_limits<int>::min() : item.priority()};
}

} // namespace

Stack::Stack(Element *parent, Axis axis) : Container(parent), m_axis(axis) {}

Align Stack::alignment() const
{
    return m_alignment.value_or(Align::Leading);
}

int Stack::totalSpacing() const
{
    // Gaps lie only between items: four items at a spacing of 8 give 24, and an empty stack gives
    // 0 rather than -8.
    return spacing() * std::max(0, static_cast<int>(items().size()) - 1);
}

QList<int> Stack::itemWidths(int width) const
{
    QList<int> widths;
    QList<Claim> claims;
    for (Element *item : items()) {
        if (m_axis == Axis::Vertical)
            widths.append(item->widthRange().within(width));
        else
            claims.append(claimOf(*item, item->widthRange()));
    }
    return m_axis == Axis::Vertical ? widths : share(claims, width - totalSpacing());
}

Extent Stack::combinedWidths()
{
    const bool along = m_axis == Axis::Horizontal;
    Extent total = Extent::fixed(along ? totalSpacing() : 0);
    for (Element *item : items())
        total = along ? total + item->widthRange() : total | item->widthRange();
    return total;
}

Extent Stack::measureHeight(int width)
{
    const bool along = m_axis == Axis::Vertical;
    const QList<Element *> all = items();
    const QList<int> widths = itemWidths(width);
    Extent total = Extent::fixed(along ? totalSpacing() : 0);
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Extent heights = all[i]->heightRange(widths[i]);
        total = along ? total + heights : total | heights;
    }
    return total;
}

void Stack::arrange(QRect bounds)
{
    const QList<Element *> all = items();
    const QList<int> widths = itemWidths(bounds.width());
    QList<Claim> claims;
    for (qsizetype i = 0; i < all.size(); ++i)
        claims.append(claimOf(*all[i], all[i]->heightRange(widths[i])));
    // A row leaves this list empty and reads only the extents of the claims, to fit each height to
    // the bounds.
    const QList<int> heights =
        m_axis == Axis::Vertical ? share(claims, bounds.height() - totalSpacing()) : QList<int>();

    QPoint next = bounds.topLeft();
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (m_axis == Axis::Vertical) {
            const QRect slot(next, QSize(bounds.width(), heights[i]));
            // The slot is exactly as tall as the item, so the alignment has room to act only
            // across the column.
            all[i]->place(aligned({widths[i], heights[i]}, slot, alignment()));
            next.ry() += heights[i] + spacing();
        } else {
            const QRect slot(next, QSize(widths[i], bounds.height()));
            all[i]->place(aligned({widths[i], claims[i].extent.within(bounds.height())}, slot, alignment()));
            next.rx() += widths[i] + spacing();
        }
    }
}

GroupBox::GroupBox(Element *parent) : Stack(parent, parent->axis()), m_outer(dynamic_cast<const Stack *>(parent)) {}

void GroupBox::collect(QList<Element *> &items)
{
    widthRange(); // Brings the box's own items up to date.
    if (Container::items().isEmpty())
        hide();
    else
        Element::collect(items);
}

// Asks the outer stack at each call, so a change there carries over at the next layout. `m_outer`
// is null where the parent is no stack, which gives 0.
int GroupBox::spacing() const
{
    return m_spacing.value_or(m_outer ? m_outer->spacing() : 0);
}

Align GroupBox::alignment() const
{
    return m_alignment.value_or(m_outer ? m_outer->alignment() : Align::Leading);
}

void Pile::collect(QList<Element *> &items)
{
    widthRange(); // Brings the pile's own items up to date.
    if (m_base && measuredItems().isEmpty())
        hide();
    else
        Element::collect(items);
}

QList<Element *> Pile::measuredItems() const
{
    if (!m_base)
        return items();
    // Empty while the base is absent from the items, which is what makes `collect` hide the pile.
    return items().contains(m_base) ? QList<Element *>{m_base} : QList<Element *>();
}

Extent Pile::combinedWidths()
{
    Extent total;
    for (Element *item : measuredItems())
        total = total | item->widthRange();
    return total;
}

Extent Pile::measureHeight(int width)
{
    Extent total;
    for (Element *item : measuredItems())
        total = total | item->heightRange(item->widthRange().within(width));
    return total;
}

void Pile::arrange(QRect bounds)
{
    // Children other than the base get the same bounds, though their own extents had no say in
    // them.
    for (Element *item : items())
        item->placeWithin(bounds, alignment());
}

} // namespace ui
