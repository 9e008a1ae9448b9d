/*
 * Draws the slider on a canvas and turns pointer positions into one of two styles. During a drag
 * the knob's progress lives in dragProgress, and the drag leaves the selection as it was until
 * release. Releasing picks the nearer end and clears the drag, after which the knob's place
 * follows the selection again. The names under the track and the accessible range write to the
 * same selection.
 */
#include "Screens/Live/AnswerStyleSlider.h"

#include "Design/Kit.h"

#include <QPainter>

using namespace ui;

namespace {

constexpr double knobRadius = Theme::Size::answerStyleKnob;
constexpr double trackHeight = Theme::Size::answerStyleTrack;
constexpr double shortestTravel = Theme::Size::answerStyleTravel;

// The knob's place is a progress from 0 (strict) to 1 (guided).

double travelIn(double width)
{
    // With a radius of 10 and a width of 220, the knob's centre travels 200. The floor matters in
    // narrow bounds: progressAt divides by this value, so it must stay above zero.
    return std::max(width - 2 * knobRadius, shortestTravel);
}

double progressAt(const Drag &drag)
{
    // With those sizes x = 60 gives (60 - 10) / 200 = 0.25, and x = 5 gives -0.025, clamped to 0.
    return std::clamp((drag.position.x() - knobRadius) / travelIn(drag.size.width()), 0.0, 1.0);
}

void paintTrack(QPainter &painter, const QRectF &bounds, double progress)
{
    // The inverse of progressAt: 0.25 puts the centre back at 60 from the left edge.
    const QPointF knob(bounds.left() + knobRadius + progress * travelIn(bounds.width()), bounds.center().y());
    const auto fillUpTo = [&](double right, Color color) {
        painter.setBrush(color.resolve());
        const QRectF bar(bounds.left(), knob.y() - trackHeight / 2, right - bounds.left(), trackHeight);
        painter.drawRoundedRect(bar, trackHeight / 2, trackHeight / 2);
    };
    painter.setPen(Qt::NoPen);
    // The full track goes first, as the filled part is painted over it and ends under the knob.
    fillUpTo(bounds.right(), Theme::subtle);
    fillUpTo(knob.x(), Theme::ink);

    painter.setBrush(Theme::black.opacity(0.12).resolve());
    painter.drawEllipse(knob + QPointF(0, 1), knobRadius, knobRadius);
    // The outline is one unit wide and centred on its path, so half a unit less brings its outer
    // edge to knobRadius.
    painter.setPen(Theme::black.opacity(0.28).resolve());
    painter.setBrush(Theme::white.resolve());
    painter.drawEllipse(knob, knobRadius - 0.5, knobRadius - 0.5);
}

View track(const Binding<LiveAnswerStyle> &selection)
{
    const State<std::optional<double>> dragProgress;
    // Without a drag the comparison itself becomes the progress: true is 1, false is 0.
    const Number activeProgress = [=] { return dragProgress().value_or(selection() == LiveAnswerStyle::guided); };
    const Number eased = animated(activeProgress, 220ms);

    // The knob sticks to the pointer, and eases only once it is let go.
    const auto paint = [=](QPainter &painter, const QRectF &bounds) {
        paintTrack(painter, bounds, dragProgress().value_or(eased()));
    };
    const auto follow = [=](const Drag &drag) {
        const bool hasEnded = drag.phase == Drag::Phase::Ended;
        // Set before dragProgress is cleared, or the knob would fall back to the old style's end.
        // A release at 0.6 picks guided, and the knob eases on to 1.
        if (hasEnded)
            selection.set(progressAt(drag) >= 0.5 ? LiveAnswerStyle::guided : LiveAnswerStyle::strict);
        dragProgress.set(hasEnded ? std::nullopt : std::optional(progressAt(drag)));
    };
    // Strict at 0 and guided at 1, for screen readers.
    const Binding<double> place{[=] { return selection() == LiveAnswerStyle::guided ? 1.0 : 0.0; },
        [=](double now) { selection.set(now >= 0.5 ? LiveAnswerStyle::guided : LiveAnswerStyle::strict); }};
    return canvas(paint)
        .height(Theme::Size::answerStyleSlider)
        .onDrag(follow)
        .cursor(Qt::PointingHandCursor)
        .role(Role::Slider)
        .accessibleName(text("回答策略", "Answer Style"))
        .accessibleRange(place, 0, 1, 1, [=] { return title(selection())(); });
}

/// Also the keyboard's way to the style.
View styleName(const Binding<LiveAnswerStyle> &selection, LiveAnswerStyle style)
{
    const Flag isCurrent = [=] { return selection() == style; };
    return label(title(style))
        .font(Theme::Type::footnote, either(isCurrent, Weight::Semibold, Weight::Regular))
        .color(either(isCurrent, Theme::ink, Theme::muted.onHover(Theme::ink)))
        .lineLimit(1)
        .onClick([=] { selection.set(style); })
        .role(Role::RadioButton)
        .selected(isCurrent);
}

} // namespace

View answerStyleDraggableSlider(Binding<LiveAnswerStyle> selection)
{
    return [selection] {
        const View names = row(
            {styleName(selection, LiveAnswerStyle::strict), spacer(), styleName(selection, LiveAnswerStyle::guided)});
        return column({track(selection), names}).spacing(Theme::Space::snug);
    };
}
