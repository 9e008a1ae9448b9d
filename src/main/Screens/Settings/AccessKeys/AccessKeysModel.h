#pragma once

#include "Core/TaskSlot.h"
#include "Domain/StoryKey.h"
#include "Screens/Shared/SheetModel.h"

#include <QProperty>
#include <QSet>

/// The keys with which outside AI tools search the story library. All of it lives on the service.
class AccessKeysModel : public SheetModel {
public:
    static constexpr int fewestDays = 1, mostDays = 365;
    static constexpr int dailyLimitStep = 5, highestDailyLimit = 50;

    AccessKeysModel(Workspace &app, std::function<void()> dismiss);

    QProperty<QList<StoryKey>> keys;
    QProperty<bool> loading{false};
    QProperty<QString> errorMessage;
    QProperty<QString> infoMessage;

    QProperty<QString> newKeyLabel;
    QProperty<int> newKeyDays{30};
    QProperty<int> newKeyDailyLimit{highestDailyLimit};
    /// A key is being created.
    QProperty<bool> busy{false};
    /// The token of the key created last. The service will not tell it again.
    QProperty<QString> createdTokenNotice;

    /// The key whose revocation waits to be confirmed.
    QProperty<std::optional<StoryKey>> pendingRevoke;

    bool hasKeys() const { return !keys.value().isEmpty(); }
    bool isLast(const StoryKey &key) const { return hasKeys() && keys.value().last().id == key.id; }
    bool canCreate() const;

    void createKey();
    void copyToken();
    void revokePendingKey();

private:
    Task<> loadKeys();
    Task<> create();
    Task<> revoke(QString keyID);
    Task<> showingFailure(Task<> task);

    /// So that a list which was slow to arrive does not bring them back.
    QSet<QString> m_revokedIDs;
    TaskSlot m_load;
};
