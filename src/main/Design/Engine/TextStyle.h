#pragma once

#include "Design/Font.h"
#include "Design/Kit/Geometry.h"

#include <optional>

namespace ui {

/// What is laid out of a text under a character limit: its first characters, then an ellipsis when there were more.
QString withinLimit(const QString &text, std::optional<int> characterLimit);

/// Text settings that a view passes down to the views within it. What is left unset is inherited.
struct TextStyle {
    std::optional<double> size;
    std::optional<Weight> weight;
    std::optional<Typeface> typeface;
    std::optional<double> tracking;
    std::optional<double> lineSpacing;
    std::optional<int> lineLimit;
    /// The most characters that are laid out; the rest is cut with an ellipsis, but copied whole.
    std::optional<int> characterLimit;
    std::optional<Align> alignment;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool monospacedDigits = false;
    bool elidesMiddle = false;
    bool selectable = false;

    void inherit(const TextStyle &outer);
    QFont font() const;
    /// The same font made anew on the calling thread, which may be any.
    QFont fontForThisThread() const;

private:
    QFont styled(QFont font) const;
};

} // namespace ui
