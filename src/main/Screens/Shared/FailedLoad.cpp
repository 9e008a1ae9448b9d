/*
 * Builds a tinted alert box with the reason for a failed load and a Retry button, present only
 * while the failure text is not empty.
 */
#include "Screens/Shared/FailedLoad.h"

#include "Design/Kit.h"

using namespace ui;

View failedLoadNote(Text failure, Action retry)
{
    // The reason may wrap to three lines; top alignment keeps the icon beside the first.
    const View reason = row({
        icon("exclamationmark.triangle.fill", Theme::Type::noteMark).color(Theme::danger),
        label(failure).color(Theme::ink).lineLimit(3).selectable().fillWidth(),
    });
    const View content = column({
        reason.spacing(Theme::Space::snug).align(Align::Top),
        secondaryButton(text("重试", "Retry"), "arrow.clockwise").onClick(std::move(retry)),
    });
    return when(notEmpty(failure),
        content.spacing(Theme::Space::small)
            .font(Theme::Type::footnote, Weight::Regular)
            .padding(Theme::Space::control, Theme::Space::small)
            .background(Theme::danger.opacity(0.08), Theme::Radius::control)
            .border(Theme::danger.opacity(0.24))
            .role(Role::Alert));
}
