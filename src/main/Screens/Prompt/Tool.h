#pragma once

#include "Design/Kit/View.h"

// The look of the teleprompter's controls: white symbols on dark glass, whatever the theme.

inline constexpr ui::Color hudAccent = ui::Color::fixed(0xFAF9F5);
inline constexpr ui::Color hudAccentFill = hudAccent;

inline constexpr int toolSide = Theme::Size::Prompt::tool;
inline constexpr double toolRadius = Theme::Radius::control;

/// A compact button.
struct Tool {
    ui::Text icon{};
    /// The tooltip, and the name for screen readers.
    ui::Text title{};
    /// Shown beside the icon.
    std::optional<ui::Text> label{};
    bool primary = false;
    /// Turns red under the pointer.
    bool danger = false;
    /// For a toggle.
    std::optional<ui::Flag> selected{};
    ui::Flag enabled = true;
    /// A swatch, in place of the icon.
    std::optional<ui::Paint> color{};
    ui::Action action{};
};

ui::View tool(const Tool &tool);

/// Puts dark glass behind `content`.
ui::View glass(const ui::View &content, double radius);
