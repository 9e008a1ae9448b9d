#pragma once

#include "Domain/User.h"
#include "Screens/Shared/SheetModel.h"

#include <QProperty>

/// Changes the display name. The new one reaches the rest of the application through the session.
class ProfileEditModel : public SheetModel {
public:
    ProfileEditModel(Workspace &app, std::function<void()> dismiss, std::function<void()> onSaved);

    QProperty<QString> name;
    QProperty<bool> saving{false};
    QProperty<Phrase> error;

    /// Empty while nobody is signed in.
    User user() const;
    bool canSave() const;

    void save();

private:
    Task<> updateProfile();

    const std::function<void()> m_onSaved;
};
