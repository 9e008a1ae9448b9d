#include "Screens/Settings/AccountRows.h"

#include "Design/Kit.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/Settings/Profile/ProfileEditSheet.h"
#include "Screens/Shared/Avatar.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

View identity(SettingsModel *model)
{
    const Text subtitle = [=] { return model->accountSubtitle(); };
    return column({
        label([=] { return model->accountLabel(); }).font(Theme::Type::reading, Weight::Semibold),
        when(notEmpty(subtitle), label(subtitle).font(Theme::Type::small).color(Theme::muted)),
    });
}

View profileChip(SettingsModel *model)
{
    const Action dismiss = [=] { model->showProfileEditor = false; };
    const Action onSaved = model->whileAlive([=] { model->noteProfileSaved(); });
    const Phrase title = DesktopL10n::text("profile.editProfile", text("编辑资料", "Edit Profile"));
    return row({glyph("editPen", Theme::Type::small), label(title)})
        .spacing(Theme::Space::tight)
        .font(Theme::Type::small, Weight::Medium)
        .fixedWidth()
        .padding(Theme::Space::control, Theme::Space::snug)
        .background(Theme::subtle.onHover(Theme::selectedNav), capsule)
        .onClick([=] { model->showProfileEditor = true; })
        .sheet(model->showProfileEditor, profileEditSheet(model->app, dismiss, onSaved));
}

Phrase signOutTitle()
{
    return DesktopL10n::text("auth.logout", text("退出登录", "Sign Out"));
}

Dialog signOutConfirmation(Workspace &app)
{
    return confirmation({
        .title = DesktopL10n::text("auth.logout", text("退出 Quorvanta？", "Sign out of Quorvanta?")),
        .message =
            text("将停止实时转写并清除本窗口会话。", "Stops any active transcription and signs out on this computer."),
        .confirm = signOutTitle(),
        .act = [&app] { app.logout(); },
    });
}

Dialog deleteConfirmation(SettingsModel *model)
{
    const Phrase confirm = DesktopL10n::text("common.delete", text("永久注销", "Delete Forever"));
    return confirmation({
        .title =
            DesktopL10n::text("settings2.deleteTitle", text("确认永久注销账号？", "Permanently delete your account?")),
        .message = text("此操作不可撤销，所有云端数据与私人录音将被彻底清除。",
            "This cannot be undone. All cloud data and private recordings will be erased."),
        .confirm = confirm,
        .act = [=] { model->performDeleteAccount(); },
    });
}

} // namespace

View accountRow(SettingsModel *model)
{
    const View face = avatar([=] { return model->accountLabel(); }, Theme::Size::accountAvatar);
    const View content = row({
        face.border(Theme::accent.opacity(0.14)).font(Theme::Type::title2, Weight::Bold),
        identity(model).spacing(Theme::Space::nudge).lineLimit(1).fillWidth(),
        profileChip(model),
    });
    return content.spacing(Theme::Space::medium).padding(Theme::Space::card, Theme::Space::card);
}

View signOutButton(SettingsModel *model)
{
    return label(signOutTitle())
        .font(Theme::Type::headline, Weight::Semibold)
        .color(Theme::danger)
        .fillWidth(Align::Center)
        .minHeight(Theme::Size::signOutRow)
        .background(Theme::clear.onHover(Theme::danger.opacity(0.06)))
        .onClick([=] { model->confirmLogout = true; })
        .dialog(model->confirmLogout, signOutConfirmation(model->app));
}

View deleteAccountButton(SettingsModel *model)
{
    const Phrase title = DesktopL10n::text("native.deleteAccount", text("注销账号", "Delete Account"));
    return label(either(model->deletingAccount, text("注销中…", "Deleting…"), title))
        .font(Theme::Type::footnote)
        .underline()
        .color(Theme::muted.opacity(0.8).onHover(Theme::danger))
        .padding(Theme::Space::medium, Theme::Space::snug)
        .onClick([=] { model->confirmDelete = true; })
        .disabled(model->deletingAccount)
        .dialog(model->confirmDelete, deleteConfirmation(model));
}
