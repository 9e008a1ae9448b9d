#pragma once

#include "Design/Theme.h"

#include <QMargins>
#include <QSize>

/// The measures that the teleprompter's view and the fitting of its panel have to agree on.
namespace PromptMetrics {

inline constexpr QSize defaultSize(720, 330);
inline constexpr QSize minimumSize(680, 220);

inline constexpr double backdropRadius = Theme::Radius::large;
/// Between the backdrop and the panel's sides and bottom.
inline constexpr int backdropMargin = Theme::Size::Prompt::backdropMargin;
/// Between the text and the backdrop's edges.
inline constexpr QMargins textPadding(
    Theme::Space::card, Theme::Space::medium, Theme::Space::card, Theme::Space::medium);

/// The room above the backdrop: for the toolbar, or for the grab bar.
constexpr int topInset(bool expanded)
{
    return expanded ? Theme::Size::Prompt::toolbarRoom : Theme::Size::Prompt::grabRoom;
}

constexpr QMargins backdropMargins(bool expanded)
{
    return {backdropMargin, topInset(expanded), backdropMargin, backdropMargin};
}

} // namespace PromptMetrics
