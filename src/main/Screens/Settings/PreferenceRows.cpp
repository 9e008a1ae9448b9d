#include "Screens/Settings/PreferenceRows.h"

#include "Design/DesktopAppearance.h"
#include "Design/Theme.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/Settings/RowKit.h"

using namespace ui;

namespace {

QList<Option> themeOptions()
{
    return {
        {"system", DesktopL10n::text("profile.themeSystem", text("跟随系统", "System"))},
        {"light", DesktopL10n::text("profile.themeLight", text("浅色暖纸", "Light"))},
        {"dark", DesktopL10n::text("profile.themeDark", text("深色炭黑", "Dark"))},
    };
}

QString themeTitle()
{
    const QList<Option> options = themeOptions();
    const auto stored = std::ranges::find(options, DesktopAppearance::setting().value(), &Option::id);
    return (stored != options.end() ? *stored : options.first()).label();
}

Phrase followSystemTitle()
{
    return DesktopL10n::text("settings2.followSystem", text("跟随系统", "Follow System"));
}

QList<Option> languageOptions()
{
    QList<Option> options{{DesktopL10n::followSystem, followSystemTitle()}};
    for (const DesktopLanguageOption &language : supportedDesktopLanguages())
        options.append({language.code, verbatim(language.nativeName)});
    return options;
}

QString languageTitle()
{
    const QString stored = DesktopL10n::setting();
    return stored == DesktopL10n::followSystem ? followSystemTitle()() : nativeLanguageName(stored);
}

} // namespace

View themeMenuRow()
{
    const DesktopSettingsRow content{
        .icon = "sparkle",
        .title = DesktopL10n::text("profile.theme", text("主题外观", "Theme")),
        .value = themeTitle,
    };
    return choiceRow(content, themeOptions, DesktopAppearance::setting(), Theme::Size::preferenceMenu);
}

View languageMenuRow()
{
    const DesktopSettingsRow content{
        .icon = "message",
        .title = DesktopL10n::text("profile.language", text("界面语言", "Language")),
        .value = languageTitle,
    };
    return choiceRow(content, languageOptions, DesktopL10n::setting(), Theme::Size::preferenceMenu);
}
