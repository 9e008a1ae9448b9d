#include "Screens/Settings/SettingsModel.h"

#include "Core/Activity.h"
#include "Core/TaskAdapters.h"
#include "Localisation/DesktopL10n.h"
#include "Services/LocalContext/LocalContextManager.h"
#include "Session/Workspace.h"

SettingsModel::SettingsModel(Workspace &app) : ScreenModel(app)
{
    refreshProfile();
}

QString SettingsModel::accountLabel() const
{
    return user->account.value().displayLabel();
}

QString SettingsModel::accountSubtitle() const
{
    const User account = user->account;
    if (const QString email = trimmed(account.email.value_or(QString())); !email.isEmpty())
        return email + u" · "_s + DesktopL10n::text("settings2.signInEmail", text("邮箱登录", "Email"))();
    if (const QString phone = trimmed(account.phoneNumber.value_or(QString())); !phone.isEmpty())
        return phone + u" · "_s + DesktopL10n::text("settings2.signInPhone", text("手机登录", "Phone"))();
    return {};
}

void SettingsModel::refreshProfile()
{
    m_profileRefresh.cancel();
    m_profileRefresh.start(discarding(attempt(app.api.repository.refreshProfile())));
}

void SettingsModel::noteProfileSaved()
{
    // A slow refresh would bring the old name back.
    m_profileRefresh.cancel();
    infoMessage = text("个人资料已更新。", "Profile updated.");
}

void SettingsModel::noteRubricSaved()
{
    infoMessage = text("岗位评分标准已保存。", "Job scoring rubric saved.");
}

void SettingsModel::connectDesktop()
{
    runToTheEnd(authorizeDesktop());
}

Task<> SettingsModel::authorizeDesktop()
{
    co_await app.localContext->addFolderURLs({DesktopFolderScanner::defaultDesktopURL()}, true);
    app.openLocalContext();
}

void SettingsModel::performDeleteAccount()
{
    if (!deletingAccount)
        runToTheEnd(reportingTo(errorMessage, deleteAccount()));
}

Task<> SettingsModel::deleteAccount()
{
    const BusyScope deleting(deletingAccount);
    co_await app.deleteAccount();
}
