#pragma once

#include "Screens/Shared/SheetModel.h"

#include <QProperty>

/// Changes the display name. The new one reaches the rest of the application through the session.
class ProfileEditModel : public SheetModel {
public:
    ProfileEditModel(Workspace &app, std::function<void()> dismiss, std::function<void()> onSaved);

    QProperty<QString> name;
    QProperty<bool> saving{false};
    QProperty<Phrase> error;

    bool canSave() const;

    void save();

private:
    Task<> updateProfile();

    const std::function<void()> m_onSaved;
};
