#include "Session/Account/WorkMemoryKey.h"

#include "Services/DesktopAPI/DesktopAPI.h"
#include "Session/Workspace.h"

namespace {

/// How much of a key that was made earlier is shown: the service shows no more of a new one.
constexpr qsizetype shownLength = 12;

} // namespace

Task<WorkMemoryKey> workMemoryKey(Workspace *app, QString name)
{
    if (const QString cached = app->cachedCodexMemoryKey.value_or(QString()); !cached.isEmpty())
        co_return WorkMemoryKey{cached, cached.left(shownLength)};

    const std::optional<QString> user = app->userID;
    const DesktopAPI::CreatedMemoryApiKey created = co_await app->api.createMemoryApiKey(name);
    // Someone else may have signed in meanwhile: the key is not theirs to reuse.
    if (app->userID.value() == user)
        app->cachedCodexMemoryKey = created.apiKey;
    co_return WorkMemoryKey{created.apiKey, created.keyPrefix};
}
