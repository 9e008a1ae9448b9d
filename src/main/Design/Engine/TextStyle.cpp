/*
 * Cuts text to a character limit, fills the gaps of a style from the one around it, and makes
 * fonts from styles. An attribute left unset takes the outer style's value; if size, weight or
 * typeface is still unset when the font is made, a default stands in. Both font methods share
 * their last step and differ in where the base font comes from.
 */
#include "Design/Engine/TextStyle.h"

#include "Core/TextRules.h"

namespace ui {

QString withinLimit(const QString &text, std::optional<int> characterLimit)
{
    if (!characterLimit || text.size() <= *characterLimit)
        return text;
    QString shown = firstCharacters(text, *characterLimit);
    // `size()` counts UTF-16 units, so two emoji of two units each exceed a limit of 3 above. The
    // ellipsis, which comes on top of the limit, is added only if something was cut.
    if (shown.size() < text.size())
        shown += QChar(0x2026);
    return shown;
}

void TextStyle::inherit(const TextStyle &outer)
{
    const auto fill = [](auto &own, const auto &inherited) {
        if (!own)
            own = inherited;
    };
    fill(size, outer.size);
    fill(weight, outer.weight);
    fill(typeface, outer.typeface);
    fill(tracking, outer.tracking);
    fill(lineSpacing, outer.lineSpacing);
    fill(lineLimit, outer.lineLimit);
    fill(characterLimit, outer.characterLimit);
    fill(alignment, outer.alignment);
    fill(italic, outer.italic);
    fill(underline, outer.underline);
    fill(strikethrough, outer.strikethrough);
    fill(monospacedDigits, outer.monospacedDigits);
    fill(elidesMiddle, outer.elidesMiddle);
    fill(selectable, outer.selectable);
}

QFont TextStyle::font() const
{
    return styled(
        themeFont(size.value_or(defaultFontSize), weight.value_or(Weight::Regular), typeface.value_or(Typeface::Sans)));
}

QFont TextStyle::fontForThisThread() const
{
    return styled(themeFontForThisThread(
        size.value_or(defaultFontSize), weight.value_or(Weight::Regular), typeface.value_or(Typeface::Sans)));
}

QFont TextStyle::styled(QFont font) const
{
    if (tracking)
        font.setLetterSpacing(QFont::AbsoluteSpacing, *tracking);
    if (italic)
        font.setItalic(true);
    if (underline)
        font.setUnderline(true);
    if (strikethrough)
        font.setStrikeOut(true);
    return font;
}

} // namespace ui
