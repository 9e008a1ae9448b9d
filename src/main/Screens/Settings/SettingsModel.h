#pragma once

#include "Core/Observation.h"
#include "Core/TaskSlot.h"
#include "Screens/Shared/ScreenModel.h"

#include <QProperty>

/// What the Settings page says, presents and does. The preferences themselves are kept by their owners.
class SettingsModel : public ScreenModel {
public:
    explicit SettingsModel(Workspace &app);

    // The two banners; empty for none.
    QProperty<Phrase> errorMessage;
    QProperty<Phrase> infoMessage;

    QProperty<bool> showProfileEditor{false};
    QProperty<bool> showRubricEditor{false};
    QProperty<bool> showMCPKeysSheet{false};
    QProperty<bool> confirmLogout{false};
    QProperty<bool> confirmDelete{false};
    QProperty<bool> deletingAccount{false};

    QString accountLabel() const;
    /// How the user signs in, or why they should. Empty if the account has neither address nor number.
    QString accountSubtitle() const;

    void noteProfileSaved();
    void noteRubricSaved();

    /// Authorises the desktop folder and, once it is scanned, shows its files.
    void connectDesktop();
    void performDeleteAccount();

private:
    /// Picks up changes made elsewhere. A failure goes unreported: the profile that is known stays on show.
    void refreshProfile();
    Task<> authorizeDesktop();
    Task<> deleteAccount();

    TaskSlot m_profileRefresh;
};
