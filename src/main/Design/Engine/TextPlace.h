#pragma once

#include <optional>

namespace ui {

/// A view of text whose place in sight a scroll area keeps by a character, whenever the text is laid out again: at a
/// new width, or as the lines above it are measured. The character is the one that starts the line at the top of
/// sight, and the line keeps its place in the viewport. Only a text taller than the sight holds it: the rows of a list
/// keep their own places. A label and a Markdown view are such views, and so is the layout of an editor's document,
/// whose editor keeps its place the same way.
class HoldsTextPlace {
public:
    /// Remembers the character that starts the line at `y`, in the view's points, and gives the top of that line, if
    /// the line is laid out.
    virtual std::optional<int> holdPlaceAt(int y) = 0;
    /// The top of the line that holds the character remembered, as the text is laid out now, laying that line out
    /// first if it must; none if the text no longer holds it.
    virtual std::optional<int> heldPlace() = 0;
    /// Lays out, before they are painted, the parts between `top` and `bottom`, in the view's points, that their paint
    /// would lay out first, such as the blocks of a long text that come into sight: laid out as they are painted, what
    /// lies below them would be shown moved for a frame. Returns whether it laid out any.
    virtual bool layOutBetween(int /*top*/, int /*bottom*/) { return false; }

protected:
    ~HoldsTextPlace() = default;
};

} // namespace ui
