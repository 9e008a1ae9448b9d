/*
 * Keeps the children of a layout in step with the views they were built from. Each measurement of
 * the width flattens the children into one list of items, where a Group puts its own items in its
 * place, and brings the widget order in line before combining the widths.
 */
#include "Design/Engine/Container.h"

#include <QSet>

namespace ui {

Element *Container::add(const View &view)
{
    Element *child = view.build(this);
    if (child) {
        m_children.append(child);
        invalidate();
    }
    return child;
}

void Container::add(const Views &views)
{
    for (const View &view : views)
        add(view);
}

void Container::setSpacing(int spacing)
{
    m_spacing = spacing;
    invalidate();
}

void Container::setAlignment(Align alignment)
{
    m_alignment = alignment;
    rearrange();
}

Extent Container::measureWidth()
{
    // Built anew each time, because a Group may have destroyed or replaced items since the last
    // measurement.
    m_items.clear();
    for (Element *child : std::as_const(m_children))
        child->collect(m_items);
    restack();
    return combinedWidths();
}

// Painting, tabbing and screen readers all follow the order of the child widgets.
void Container::restack()
{
    // Counts the leading items that already follow one another among the children; the rest are
    // raised in turn, each going to the end. For children A, B, C and items A, C, B the count is
    // 2, and raising B alone is enough.
    qsizetype inOrder = 0;
    for (const QObject *child : children()) {
        if (inOrder < m_items.size() && child == m_items[inOrder])
            ++inOrder;
    }
    for (qsizetype i = inOrder; i < m_items.size(); ++i)
        m_items[i]->raise();
}

Group::Group(Element *parent) : Element(parent)
{
    hide();
}

Group::~Group()
{
    // The items are children of the surrounding container, not of the group, so Qt would not
    // delete them along with it. An item the container destroyed first has a null pointer here,
    // and deleting null does nothing.
    for (const QPointer<Element> &item : std::as_const(m_items))
        delete item.data();
}

Element *Group::make(const View &view)
{
    return view.build(parentElement());
}

void Group::setItems(const QList<Element *> &items)
{
    const QSet<Element *> kept(items.begin(), items.end());
    // The new list is in place before any old item is destroyed, so code run by a destructor never
    // finds the old one here.
    const QList<QPointer<Element>> previous = std::exchange(m_items, {items.begin(), items.end()});
    for (const QPointer<Element> &item : previous) {
        if (!kept.contains(item))
            delete item.data();
    }
    parentElement()->invalidate();
}

void Group::collect(QList<Element *> &items)
{
    for (const QPointer<Element> &item : std::as_const(m_items)) {
        if (item)
            item->collect(items);
    }
}

} // namespace ui
