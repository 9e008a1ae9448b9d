#pragma once

#include <optional>

namespace ui {

/// A view of text whose place in sight a scroll area keeps by a character, whenever the text is laid out again: at a
/// new width, or as the lines above it are measured. The character is the one that starts the line at the top of
/// sight, and the line keeps its place in the viewport. Only a text taller than the sight holds it: the rows of a list
/// keep their own places.
class HoldsTextPlace {
public:
    /// Remembers the character that starts the line at `y`, in the view's points, and gives the top of that line, if
    /// the line is laid out.
    virtual std::optional<int> holdPlaceAt(int y) = 0;
    /// The top of the line that holds the character remembered, as the text is laid out now, laying that line out
    /// first if it must; none if the text no longer holds it.
    virtual std::optional<int> heldPlace() = 0;

protected:
    ~HoldsTextPlace() = default;
};

} // namespace ui
