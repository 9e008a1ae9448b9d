#pragma once

#include "Design/Engine/Element.h"

#include <QPointer>

namespace ui {

/// An element that lays out other elements.
class Container : public Element {
public:
    using Element::Element;

    /// Null for the empty view.
    Element *add(const View &view);
    void add(const Views &views);

    void setSpacing(int spacing);
    void setAlignment(Align alignment);

protected:
    /// The children that take part in the layout, with groups replaced by their items.
    QList<Element *> items() const { return m_items; }
    virtual int spacing() const { return m_spacing.value_or(0); }
    virtual Align alignment() const { return m_alignment.value_or(Align::Center); }
    virtual Extent combinedWidths() = 0;

    std::optional<int> m_spacing;
    std::optional<Align> m_alignment;

private:
    Extent measureWidth() final;
    void restack();

    QList<Element *> m_children;
    QList<Element *> m_items;
};

/// A changing run of views in the place of one. Its items are children of the container around it, so they share
/// that container's direction, spacing and room as if they had been listed there.
class Group : public Element {
public:
    explicit Group(Element *parent);
    ~Group() override;

    /// Builds an item. Null for the empty view.
    Element *make(const View &view);
    /// Destroys the items that are not among `items`.
    void setItems(const QList<Element *> &items);
    void collect(QList<Element *> &items) override;

private:
    QList<QPointer<Element>> m_items;
};

} // namespace ui
