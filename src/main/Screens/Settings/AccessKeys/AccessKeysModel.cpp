/*
 * Lists, creates and revokes access keys on the service, and changes the local list only after the
 * service has answered.
 */
#include "Screens/Settings/AccessKeys/AccessKeysModel.h"

#include "Core/Activity.h"
#include "Data/Requests.h"
#include "Data/StoryRepository.h"
#include "Platform/Clipboard.h"
#include "Session/Workspace.h"

AccessKeysModel::AccessKeysModel(Workspace &app, std::function<void()> dismiss) : SheetModel(app, std::move(dismiss))
{
    keys.reset();
}

bool AccessKeysModel::canCreate() const
{
    return !busy.value() && !trimmedSpaces(newKeyLabel.value()).isEmpty();
}

Task<ListPage<StoryKey>> AccessKeysModel::listKeys() const
{
    return unpaged(app.api.repository.stories().keys());
}

void AccessKeysModel::createKey()
{
    if (canCreate())
        runToTheEnd(reportingTo(error, create(), {.keepsEarlier = true}));
}

Task<> AccessKeysModel::create()
{
    const BusyScope scope(busy);
    // If this fails, the lines below do not run: the typed label stays for another try, and the
    // previous token stays on show.
    const StoryKey created = co_await app.api.repository.stories().newKey({
        .label = trimmedSpaces(newKeyLabel.value()),
        .days = newKeyDays,
        .canRead = true,
        .dailyLimit = newKeyDailyLimit,
    });

    keys.store.insert(created);
    // A reply without a token gives an empty notice, so an older key's token is not taken for the
    // new one's.
    createdTokenNotice = created.token.value_or(QString());
    newKeyLabel = QString();
    // It was the previous token that was copied.
    infoMessage = Phrase();
}

void AccessKeysModel::copyToken()
{
    copyToClipboard(createdTokenNotice);
    infoMessage = text("密钥已复制到剪贴板。", "Token copied.");
}

void AccessKeysModel::revokePendingKey()
{
    // The key is copied out of the property, and `revoke` takes its id by value, so a later change
    // of `pendingRevoke` does not affect the request.
    if (const std::optional<StoryKey> key = pendingRevoke)
        runToTheEnd(reportingTo(error, revoke(key->id), {.keepsEarlier = true}));
}

Task<> AccessKeysModel::revoke(QString keyID)
{
    co_await app.api.repository.stories().revoke(keyID);
    keys.store.remove(keyID);
}
