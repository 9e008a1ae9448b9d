/*
 * Offers language and appearance controls that write straight to the application-wide settings,
 * with no model in between. Both chips share one height and one fill. The title and the menu
 * entries are handed over as functions, so they are worked out from the current setting when
 * called.
 */
#include "Screens/SignIn/SignInTopBar.h"

#include "Design/DesktopAppearance.h"
#include "Design/Kit.h"
#include "Localisation/DesktopL10n.h"

using namespace ui;

namespace {

Color chipFill()
{
    return Theme::subtle.opacity(0.75).onHover(Theme::selectedNav);
}

QString languageTitle()
{
    // While the system's language is followed, the chip shows the general word for language; an
    // explicit choice shows that language's own name.
    const QString stored = DesktopL10n::setting();
    return stored == DesktopL10n::followSystem ? text("语言", "Language")() : nativeLanguageName(stored);
}

QList<MenuItem> languageItems()
{
    // Returns a separate action for each entry, holding its own copy of the code, so the action
    // stays valid after the loop variable is gone.
    const auto choosing = [](const QString &code) { return [code] { DesktopL10n::setting() = code; }; };
    QList<MenuItem> items{
        {DesktopL10n::text("settings2.followSystem", text("跟随系统", "System")), choosing(DesktopL10n::followSystem)},
        MenuItem::separator(),
    };
    for (const DesktopLanguageOption &language : supportedDesktopLanguages())
        items.append({language.nativeName, choosing(language.code)});
    return items;
}

View languageMenu()
{
    return iconLabel("globe", languageTitle)
        .font(Theme::Type::small, Weight::Medium)
        .padding(Theme::Space::control, 0)
        .height(Theme::Size::signInChip)
        .background(chipFill(), capsule)
        .menu(languageItems, Placement::BelowTrailing);
}

View appearanceToggle()
{
    // The icon shows where a press leads: a sun while dark, a moon while light. The press stores
    // the explicit opposite of the appearance now in effect.
    return icon(either(DesktopAppearance::isDark, u"sun.max"_s, u"moon"_s))
        .font(Theme::Type::body, Weight::Medium)
        .frame(Theme::Size::signInChip, Theme::Size::signInChip)
        .background(chipFill(), capsule)
        .help(text("切换浅色 / 深色外观", "Toggle Light / Dark Mode"))
        .onClick([] { DesktopAppearance::setting() = DesktopAppearance::isDark() ? u"light"_s : u"dark"_s; });
}

} // namespace

View signInTopBar()
{
    return row({languageMenu(), appearanceToggle()}).spacing(Theme::Space::small).color(Theme::muted);
}
