#pragma once

#include "Design/Kit/Geometry.h"

#include <QList>
#include <QRect>

#include <algorithm>

namespace ui {

/// The lengths that a view accepts along one axis.
struct Extent {
    int min = 0;
    int ideal = 0;
    int max = 0;

    static Extent fixed(int length) { return {length, length, length}; }
    static Extent flexible(int ideal = 0) { return {0, ideal, unbounded}; }

    /// The length taken of `room`. Widgets are clipped by their parents, so squeezing beats overflowing.
    int within(int room) const { return std::max(0, std::min(room, max)); }

    /// Two views side by side.
    Extent operator+(const Extent &other) const
    {
        return {min + other.min, ideal + other.ideal, std::min(max + other.max, unbounded)};
    }

    /// Two views on top of each other.
    Extent operator|(const Extent &other) const
    {
        return {std::max(min, other.min), std::max(ideal, other.ideal), std::max(max, other.max)};
    }
};

struct Claim {
    Extent extent;
    int priority = 0;
};

/// Shares `room` among the children of a stack. All get their minimum; then, priority by priority, their lengths
/// rise to one common level, each stopping at its maximum.
QList<int> share(const QList<Claim> &claims, int room);

/// How far `alignment` moves something towards the trailing and bottom edges: 0, 0.5 or 1.
QPointF fractions(Align alignment);
QRect aligned(QSize size, QRect room, Align alignment);

} // namespace ui
