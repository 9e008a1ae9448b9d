#include "Screens/Settings/Profile/ProfileEditModel.h"

#include "Core/Activity.h"
#include "Session/Workspace.h"

namespace {

constexpr qsizetype longestName = 100;

} // namespace

ProfileEditModel::ProfileEditModel(Workspace &app, std::function<void()> dismiss, std::function<void()> onSaved)
    : SheetModel(app, std::move(dismiss)), name(user->account.value().name), m_onSaved(std::move(onSaved))
{}

bool ProfileEditModel::canSave() const
{
    const qsizetype length = characterCount(trimmed(name.value()));
    return !saving.value() && length > 0 && length <= longestName;
}

void ProfileEditModel::save()
{
    if (canSave())
        runToTheEnd(reportingTo(error, updateProfile()));
}

Task<> ProfileEditModel::updateProfile()
{
    const BusyScope busy(saving);
    co_await app.api.repository.updateProfile(trimmed(name.value()));
    m_onSaved();
    dismiss();
}
