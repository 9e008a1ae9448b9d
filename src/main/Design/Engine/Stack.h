#pragma once

#include "Design/Engine/Container.h"

namespace ui {

/// A row or a column.
class Stack : public Container {
public:
    Stack(Element *parent, Axis axis);

    Axis axis() const override { return m_axis; }

protected:
    Align alignment() const override;
    Extent combinedWidths() override;
    Extent measureHeight(int width) override;
    void arrange(QRect bounds) override;

private:
    friend class GroupBox;

    int totalSpacing() const;
    QList<int> itemWidths(int width) const;

    Axis m_axis;
};

/// Gives the modifiers of a group something to act on. It carries on the stack around it, and is absent while the
/// group is empty.
class GroupBox final : public Stack {
public:
    explicit GroupBox(Element *parent);

    void collect(QList<Element *> &items) override;

private:
    int spacing() const override;
    Align alignment() const override;

    const Stack *m_outer;
};

/// Children on top of each other.
class Pile : public Container {
public:
    using Container::Container;

    /// Lets one child alone decide the size, and fill it.
    void setBase(Element *base) { m_base = base; }
    /// Absent along with its base.
    void collect(QList<Element *> &items) override;

protected:
    Extent combinedWidths() override;
    Extent measureHeight(int width) override;
    void arrange(QRect bounds) override;

private:
    QList<Element *> measuredItems() const;

    Element *m_base = nullptr;
};

} // namespace ui
