#include "Screens/Settings/Profile/ProfileEditSheet.h"

#include "Design/Kit.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/Settings/Profile/ProfileEditModel.h"
#include "Screens/Shared/WithModel.h"
#include "Session/Account/UserScope.h"

using namespace ui;

namespace {

View nameField(ProfileEditModel *model)
{
    const FieldOptions options{
        .placeholder = DesktopL10n::text("profile.name", text("输入名称", "Enter your name")),
        .plain = true,
        .onSubmit = [=] { model->save(); },
    };
    const View field = textField(model->name, options)
                           .font(Theme::Type::headline)
                           .padding(Theme::Space::medium, Theme::Space::control)
                           .autofocus();
    return captioned(DesktopL10n::text("profile.name", text("姓名 / 昵称", "Display Name")),
        filledBox(field, Theme::Radius::medium));
}

/// Absent while the value is empty.
View readOnlyField(Text caption, Text value)
{
    const View box = label(value)
                         .font(Theme::Type::emphasis)
                         .color(Theme::muted)
                         .padding(Theme::Space::medium, Theme::Space::control)
                         .fillWidth()
                         .background(Theme::subtle.opacity(0.6), Theme::Radius::medium);
    return when(notEmpty(value), captioned(caption, box));
}

View profileEditor(ProfileEditModel *model)
{
    const Phrase cancel = DesktopL10n::text("common.cancel", text("取消", "Cancel"));
    const Phrase save = DesktopL10n::text("common.save", text("保存", "Save"));
    const View form = column({
        nameField(model),
        readOnlyField(DesktopL10n::text("profile.email", text("邮箱", "Email")),
            [=] { return model->user->account.value().email.value_or(QString()); }),
        readOnlyField(DesktopL10n::text("auth.phone", text("手机号", "Phone")),
            [=] { return model->user->account.value().phoneNumber.value_or(QString()); }),
    });
    return sheetFrame(
        {
            .title = DesktopL10n::text("profile.editProfile", text("编辑个人资料", "Edit Profile")),
            .close = [=] { model->dismiss(); },
            .errors = {{BannerKind::error, model->error}},
            .footer = {secondaryButton(cancel).onClick([=] { model->dismiss(); }).disabled(model->saving),
                saveButton(model->saving, save).onClick([=] { model->save(); }).enabled([=] {
                    return model->canSave();
                })},
            .width = Theme::Size::Sheet::compact,
        },
        form.spacing(Theme::Space::pane));
}

} // namespace

View profileEditSheet(Workspace &app, Action dismiss, Action onSaved)
{
    return withModel(profileEditor, app, dismiss, onSaved);
}
