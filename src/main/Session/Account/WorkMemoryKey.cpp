#include "Session/Account/WorkMemoryKey.h"

#include "Services/DesktopAPI/DesktopAPI.h"
#include "Session/Account/UserScope.h"

namespace {

/// How much of a key that was made earlier is shown: the service shows no more of a new one.
constexpr qsizetype shownLength = 12;

} // namespace

Task<WorkMemoryKey> workMemoryKey(std::shared_ptr<UserScope> user, DesktopAPI *api, QString name)
{
    if (const QString cached = user->memoryKey.value_or(QString()); !cached.isEmpty())
        co_return WorkMemoryKey{cached, cached.left(shownLength)};

    const DesktopAPI::CreatedMemoryApiKey created = co_await api->createMemoryApiKey(name);
    // Kept in the scope that asked, which forgot it if the user has left meanwhile.
    if (!user->hasEnded())
        user->memoryKey = created.apiKey;
    co_return WorkMemoryKey{created.apiKey, created.keyPrefix};
}
