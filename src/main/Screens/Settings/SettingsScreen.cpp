/*
 * Builds the settings page as one tree of views over a SettingsModel. settingsScreen passes the
 * page builder to withModel; settingsPage then keeps the header outside the scroll view and puts
 * the banners, the sections, the sign-out button and the footer inside it. The rows take the
 * model, the app behind it, or nothing, and the builders here keep no state of their own.
 */
#include "Screens/Settings/SettingsScreen.h"

#include "Design/Kit.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/Settings/AboutRows.h"
#include "Screens/Settings/AccountRows.h"
#include "Screens/Settings/FeatureRows.h"
#include "Screens/Settings/FileAccessRow.h"
#include "Screens/Settings/PreferenceRows.h"
#include "Screens/Settings/RowKit.h"
#include "Screens/Shared/SidebarButton.h"
#include "Screens/Shared/WithModel.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

/// The banners stand above rows that may be scrolled far from them, so a new message brings the page back up.
View banners(SettingsModel *model, Scroller page)
{
    // The callback holds its own copy of the scroller, because it runs after settingsPage has
    // returned.
    return bannerStack({{BannerKind::error, model->errorMessage}, {BannerKind::notice, model->infoMessage}},
        {.margins = pageBannerMargins, .onShown = [page] { page.scrollToTop(); }});
}

View sections(SettingsModel *model)
{
    // This group opens with its own divider, which is why none stands between it and fileAccessRow
    // below.
    const View accountFeatures = group({settingsDivider(), rubricRow(model), settingsDivider(), accessKeysRow(model)});
    return column({
        settingsSection(DesktopL10n::text("settings2.sectionAccount", text("账号", "Account")), {accountRow(model)}),
        settingsSection(DesktopL10n::text("settings2.sectionPreferences", text("偏好设置", "Preferences")),
            {themeMenuRow(), settingsDivider(), languageMenuRow()}),
        settingsSection(text("桌面与功能", "Desktop & Features"),
            {teleprompterRow(model->app), settingsDivider(), answerStyleMenuRow(model->app), settingsDivider(),
                fileAccessRow(model), accountFeatures}),
        settingsSection(DesktopL10n::text("settings2.sectionLegal", text("关于与隐私", "About & Legal")),
            {privacyRow(), settingsDivider(), termsRow(), settingsDivider(), webAppRow()}),
    });
}

View footer(SettingsModel *model)
{
    return column({versionRow(), deleteAccountButton(model)})
        .align(Align::Center)
        .spacing(Theme::Space::tight)
        .fillWidth(Align::Center);
}

View content(SettingsModel *model)
{
    return column({
        sections(model).spacing(Theme::Space::section).padding(0, Theme::Space::tight, 0, 0),
        settingsGroup({signOutButton(model)}).padding(0, Theme::Space::sheet, 0, 0),
        footer(model).padding(0, Theme::Space::pane, 0, Theme::Space::wide),
    });
}

View settingsPage(SettingsModel *model)
{
    // The banners and the scroll view must get this same scroller: with two, a new message would
    // not move this page.
    const Scroller scroller;
    const View title = pageTitle(DesktopL10n::text("profile.settings", text("设置", "Settings")));
    const View inset = content(model).padding(Theme::Space::page, Theme::Space::snug, Theme::Space::page, 0);
    // The banners lie outside the inset, since they bring their own margins; both share the
    // column's greatest width.
    const View centred =
        column({banners(model, scroller), inset}).maxWidth(Theme::Size::settingsColumn).fillWidth(Align::Center);
    return column({pageHeader(sidebarButton(model->app), {title}), scroll(centred, {.scroller = scroller})});
}

} // namespace

View settingsScreen(Workspace &app)
{
    return withModel(settingsPage, app);
}
