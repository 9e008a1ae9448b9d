/*
 * Looks for the session in the keyring first and in a plain file second, but writes to the keyring
 * alone. Failures of either are caught by `attempt` and read as an empty result, so a caller sees
 * a missing session and no exception.
 */
#include "Session/Account/DesktopSessionStore.h"

#include "Core/Json.h"
#include "Core/Worker.h"
#include "Platform/Files.h"
#include "Platform/Folders.h"
#include "Platform/SecretStore.h"

#include <QFile>

namespace DesktopSessionStore {

namespace {

SecretName itemName()
{
    return {.service = u"Quorvanta"_s, .account = u"session"_s};
}

Task<std::optional<AuthSession>> readItem()
{
    const std::optional<QByteArray> item = co_await secretStore().read(itemName());
    // An item that does not decode counts as none: `lookUp` then goes on to the file, and the
    // keyring still counts as present.
    co_return item ? json::tryDecode<AuthSession>(*item, json::Keys::verbatim) : std::nullopt;
}

AuthSession readLegacyFile()
{
    return json::decode<AuthSession>(readFile(defaultURL()), json::Keys::verbatim);
}

Task<> removeLegacyFile()
{
    QFile::remove(defaultURL());
    co_return;
}

} // namespace

void readAhead()
{
    readSecretAhead(itemName());
}

QString defaultURL()
{
    return dataFolder() + u"/session.json"_s;
}

Task<Stored> lookUp()
{
    // A keyring that answers, even with nothing, can keep a session; one that fails cannot.
    const std::optional<std::optional<AuthSession>> item = co_await attempt(readItem());
    // The outer optional says whether the keyring answered, the inner one whether it held a
    // session.
    if (item && *item)
        co_return Stored{.session = *item};
    co_return Stored{.session = co_await attempt(onWorker(&readLegacyFile)), .hasKeyring = item.has_value()};
}

Task<std::optional<AuthSession>> read()
{
    co_return (co_await lookUp()).session;
}

Task<> save(std::optional<AuthSession> session)
{
    if (!session) {
        // Both copies go, since `lookUp` would find a file left behind.
        co_await attempt(removeLegacyFile());
        co_await attempt(secretStore().remove(itemName()));
    } else if (co_await attempt(secretStore().write(itemName(), json::encode(*session, json::Keys::verbatim)))) {
        // Until the keyring has taken the session, the file may be its only copy.
        co_await attempt(removeLegacyFile());
    }
}

} // namespace DesktopSessionStore
