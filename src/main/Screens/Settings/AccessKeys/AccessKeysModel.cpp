#include "Screens/Settings/AccessKeys/AccessKeysModel.h"

#include "Core/Activity.h"
#include "Data/Requests.h"
#include "Data/StoryRepository.h"
#include "Platform/Clipboard.h"
#include "Session/Workspace.h"

AccessKeysModel::AccessKeysModel(Workspace &app, std::function<void()> dismiss) : SheetModel(app, std::move(dismiss))
{
    if (app.session.value())
        m_load.start(showingFailure(loadKeys()));
}

bool AccessKeysModel::canCreate() const
{
    return !busy.value() && !trimmedSpaces(newKeyLabel.value()).isEmpty();
}

Task<> AccessKeysModel::loadKeys()
{
    const BusyScope scope(loading);
    const QList<StoryKey> loaded = co_await app.api.repository.stories().keys();

    // Whatever is listed by now was created meanwhile, and the reply may not know of it.
    modify(keys, [&](QList<StoryKey> &listed) {
        for (const StoryKey &key : loaded) {
            const bool isListed = std::ranges::count(listed, key.id, &StoryKey::id) > 0;
            if (!isListed && !m_revokedIDs.contains(key.id))
                listed.append(key);
        }
    });
}

void AccessKeysModel::createKey()
{
    if (canCreate())
        runToTheEnd(showingFailure(create()));
}

Task<> AccessKeysModel::create()
{
    const BusyScope scope(busy);
    const StoryKey created = co_await app.api.repository.stories().newKey({
        .label = trimmedSpaces(newKeyLabel.value()),
        .days = newKeyDays,
        .canRead = true,
        .dailyLimit = newKeyDailyLimit,
    });

    // The list may have overtaken this reply.
    modify(keys, [&](QList<StoryKey> &listed) {
        listed.removeIf([&](const StoryKey &key) { return key.id == created.id; });
        listed.prepend(created);
    });
    createdTokenNotice = created.token.value_or(QString());
    newKeyLabel = QString();
    // It was the previous token that was copied.
    infoMessage = QString();
}

void AccessKeysModel::copyToken()
{
    copyToClipboard(createdTokenNotice);
    infoMessage = text("密钥已复制到剪贴板。", "Token copied.")();
}

void AccessKeysModel::revokePendingKey()
{
    if (const std::optional<StoryKey> key = pendingRevoke)
        runToTheEnd(showingFailure(revoke(key->id)));
}

Task<> AccessKeysModel::revoke(QString keyID)
{
    co_await app.api.repository.stories().revoke(keyID);
    m_revokedIDs.insert(keyID);
    modify(
        keys, [&](QList<StoryKey> &listed) { listed.removeIf([&](const StoryKey &key) { return key.id == keyID; }); });
}

/// Unlike `reportingTo`, leaves an earlier failure standing: these tasks overlap, and one does not make up for another.
Task<> AccessKeysModel::showingFailure(Task<> task)
{
    try {
        co_await task;
    } catch (const std::exception &failure) {
        errorMessage = messageOf(failure);
    }
}
