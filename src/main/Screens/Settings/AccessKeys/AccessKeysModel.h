#pragma once

#include "Core/PagedList.h"
#include "Core/TaskSlot.h"
#include "Domain/StoryKey.h"
#include "Screens/Shared/SheetModel.h"

#include <QProperty>

/// The keys with which outside AI tools search the story library. All of it lives on the service.
class AccessKeysModel : public SheetModel {
public:
    static constexpr int fewestDays = 1, mostDays = 365;
    static constexpr int dailyLimitStep = 5, highestDailyLimit = 50;

    AccessKeysModel(Workspace &app, std::function<void()> dismiss);

    /// Why creating or revoking a key failed. The list's own failure is `keys.error`.
    QProperty<Phrase> error;
    QProperty<Phrase> infoMessage;

    QProperty<QString> newKeyLabel;
    QProperty<int> newKeyDays{30};
    QProperty<int> newKeyDailyLimit{highestDailyLimit};
    /// A key is being created.
    QProperty<bool> busy{false};
    /// The token of the key created last. The service will not tell it again.
    QProperty<QString> createdTokenNotice;

    /// The key whose revocation waits to be confirmed.
    QProperty<std::optional<StoryKey>> pendingRevoke;

    bool hasKeys() const { return !keys.isEmpty(); }
    bool isLast(const StoryKey &key) const { return hasKeys() && keys.items().value().last().id == key.id; }
    bool canCreate() const;

    void createKey();
    void copyToken();
    void revokePendingKey();

private:
    Task<ListPage<StoryKey>> listKeys() const;
    Task<> create();
    Task<> revoke(QString keyID);

public:
    /// A list which was slow to arrive neither drops the keys created meanwhile nor brings back those revoked.
    PagedList<StoryKey> keys{[this](std::monostate, qint64) { return listKeys(); }};
};
