#pragma once

#include "Core/TaskSlot.h"
#include "Screens/Shared/ScreenModel.h"

#include <QProperty>

/// What the Settings page says, presents and does. The preferences themselves are kept by their owners.
class SettingsModel : public ScreenModel {
public:
    using ScreenModel::ScreenModel;

    // The two banners; empty for none.
    QProperty<QString> errorMessage;
    QProperty<QString> infoMessage;

    QProperty<bool> showProfileEditor{false};
    QProperty<bool> showRubricEditor{false};
    QProperty<bool> showMCPKeysSheet{false};
    QProperty<bool> confirmLogout{false};
    QProperty<bool> confirmDelete{false};
    QProperty<bool> deletingAccount{false};

    bool isSignedIn() const;
    QString accountLabel() const;
    QString accountInitial() const;
    /// How the user signs in, or why they should. Empty if the account has neither address nor number.
    QString accountSubtitle() const;

    /// Picks up changes made elsewhere. A failure goes unreported: the profile that is known stays on show.
    void refreshProfile();
    void noteProfileSaved();
    void noteRubricSaved();

    /// Authorises the desktop folder and, once it is scanned, shows its files.
    void connectDesktop();
    void performDeleteAccount();

private:
    Task<> authorizeDesktop();
    Task<> deleteAccount();

    TaskSlot m_profileRefresh;
};
