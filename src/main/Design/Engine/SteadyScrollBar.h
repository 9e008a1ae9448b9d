#pragma once

#include "Core/Observation.h"

#include <QScrollBar>

#include <array>
#include <optional>

namespace ui {

/// A bar that paints again at a new range only when that changes what it shows: a content that grows at its end gives
/// it a new range at each piece, and mostly its thumb moves by less than a pixel, or not at all once it is as short as
/// it gets. Screen readers know it by its direction.
class SteadyScrollBar : public QScrollBar {
public:
    SteadyScrollBar(Qt::Orientation orientation, QWidget *parent);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent *event) override;
    /// For a bar whose last paint left it out: the next new range paints it again.
    void forgetPainted() { m_painted.reset(); }

private:
    /// What a style may draw differently: where its parts lie, and whether the value is at an end.
    struct Look {
        std::array<QRect, 6> parts;
        bool atMinimum = false;
        bool atMaximum = false;

        bool operator==(const Look &) const = default;
    };

    Look look() const;

    std::optional<Look> m_painted;
    Subscription m_language;
};

} // namespace ui
