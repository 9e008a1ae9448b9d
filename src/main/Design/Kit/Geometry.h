#pragma once

#include <QPointF>
#include <QSize>

namespace ui {

/// A size without an upper limit.
inline constexpr int unbounded = 1 << 22;
/// The corner radius of a capsule or a circle.
inline constexpr double capsule = 1e4;

enum class Axis { Horizontal, Vertical };

/// Where something sits in the room it is given. An axis that the name leaves out is centred.
enum class Align {
    TopLeading,
    Top,
    TopTrailing,
    Leading,
    Center,
    Trailing,
    BottomLeading,
    Bottom,
    BottomTrailing,
};

/// The limits of `View::frame`. A maximum makes the view take all the room it is offered, up to that size.
struct Frame {
    static constexpr int unset = -1;
    int minWidth = unset;
    int idealWidth = unset;
    int maxWidth = unset;
    int minHeight = unset;
    int idealHeight = unset;
    int maxHeight = unset;
    Align align = Align::Center;
    bool operator==(const Frame &) const = default;
};

/// One step of a drag with the left button, in the view's coordinates.
struct Drag {
    enum class Phase { Began, Moved, Ended };
    Phase phase = Phase::Began;
    QPointF position;
    /// Measured on the screen, so it stays true when the view moves with the pointer.
    QPointF translation;
    QSize size;
};

} // namespace ui
