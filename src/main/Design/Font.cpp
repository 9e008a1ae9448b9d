#include "Design/Font.h"

#include "Design/Theme.h"

#include <QFontMetricsF>
#include <QStringList>

#include <freetype/ftmodapi.h>

#include <algorithm>
#include <map>
#include <tuple>

// Exported by Qt, but declared only in its private headers.
FT_Library qt_getFreetype();

namespace ui {
namespace {

QStringList families(Typeface typeface)
{
    switch (typeface) {
    case Typeface::Monospace:
        return {"DejaVu Sans Mono", "Noto Sans Mono CJK SC", "Noto Color Emoji"};
    case Typeface::Serif:
        return {"Noto Serif CJK SC", "Noto Color Emoji"};
    case Typeface::Sans:
        break;
    }
    return {"Inter", "Noto Sans CJK SC", "Noto Color Emoji"};
}

// Qt has FreeType thicken the stems of OpenType fonts. Light text on a dark ground then looks a weight heavier, and
// regular Chinese can hardly be told from bold.
void keepStemsAsDesigned()
{
    const FT_Bool unthickened = 1;
    FT_Property_Set(qt_getFreetype(), "cff", "no-stem-darkening", &unthickened);
}

QFont newThemeFont(int pixels, Weight weight, Typeface typeface)
{
    QFont font;
    font.setFamilies(families(typeface));
    font.setPixelSize(pixels);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(false);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleHint(
        typeface == Typeface::Monospace ? QFont::Monospace : QFont::SansSerif, QFont::NoSubpixelAntialias);
    return font;
}

// Qt draws whole pixel sizes only. Inter runs large, so halves go down.
int pixelsOf(double size)
{
    return std::max(1, qRound(size - 0.1));
}

} // namespace

QFont themeFontForThisThread(double size, Weight weight, Typeface typeface)
{
    // Each thread has a FreeType library of its own, whose stems are set on its first font.
    thread_local const bool unthickened = [] {
        keepStemsAsDesigned();
        return true;
    }();
    std::ignore = unthickened;
    return newThemeFont(pixelsOf(size), weight, typeface);
}

void prepareFallbackFamilies()
{
    // Qt keeps them by the family found first, the style and the style hint, for all sizes and weights.
    for (const Typeface typeface : {Typeface::Sans, Typeface::Serif, Typeface::Monospace})
        std::ignore = QFontMetricsF(newThemeFont(qRound(defaultFontSize), Weight::Regular, typeface)).height();
}

FontForecast fontForecast()
{
    namespace Type = Theme::Type;
    // The composer's text, and a small heading in a message, are 15.
    constexpr double composer = 15;
    std::vector<int> sizes;
    for (const double size : {Type::body, Type::small, Type::caption, Type::headline, Type::title3, Type::tiny,
             composer, Type::title2, Type::page, Type::micro, Type::title1, Type::display}) {
        if (std::ranges::find(sizes, pixelsOf(size)) == sizes.end())
            sizes.push_back(pixelsOf(size));
    }
    constexpr auto weightOf = [](Weight weight) { return static_cast<int>(weight); };
    const std::vector<int> chinese{weightOf(Weight::Regular), weightOf(Weight::Bold)};
    return {.faces = {
                {.family = "Inter",
                    .weights = {weightOf(Weight::Regular), weightOf(Weight::Semibold), weightOf(Weight::Medium),
                        weightOf(Weight::Bold)},
                    // Emphasis, which the catalogue answers after every upright face.
                    .italicWeights = {weightOf(Weight::Regular)},
                    .pixelSizes = sizes},
                // The greeting's title.
                {.family = "Noto Serif CJK SC", .weights = chinese, .pixelSizes = {pixelsOf(Type::display)}},
                {.family = "Noto Sans CJK SC", .weights = chinese, .pixelSizes = sizes},
            }};
}

QFont themeFont(double size, Weight weight, Typeface typeface)
{
    const int pixels = pixelsOf(size);

    // Copies of one font share its loaded faces. Never destroyed, as fonts must not be once the application is.
    static auto &fonts = *new std::map<std::tuple<int, Weight, Typeface>, QFont>;
    const auto [entry, isNew] = fonts.try_emplace({pixels, weight, typeface});
    if (isNew) {
        keepStemsAsDesigned();
        entry->second = newThemeFont(pixels, weight, typeface);
    }
    return entry->second;
}

} // namespace ui
