#include "Networking/CredentialVault.h"

#include "Core/Concurrency.h"
#include "Core/Json.h"
#include "Core/TaskAdapters.h"
#include "Domain/AppError.h"
#include "Platform/SecretStore.h"

#include <QScopeGuard>

namespace {

using StoredSession = CredentialVault::StoredSession;

SecretName itemOf(const QString &service)
{
    return {.service = service, .account = u"session"_s};
}

/// Negative, so that the code is never taken for an HTTP status.
AppError storageError(const SecretStoreFailure &failure, const QString &message)
{
    return AppError::server(-std::abs(failure.code()), message);
}

bool leaveUnchanged(StoredSession &)
{
    return false;
}

Task<std::optional<QString>> tokenOf(QString userId, Task<StoredSession> state)
{
    const std::optional<AuthSession> session = (co_await state).session;
    co_return session && session->user.id == userId ? std::optional(session->token) : std::nullopt;
}

} // namespace

CredentialVault::CredentialVault(QString service, bool persists)
    : m_service(std::move(service)), m_persists(persists), m_isLoaded(!persists)
{}

Task<std::optional<AuthSession>> CredentialVault::read()
{
    return fieldOf(transact(leaveUnchanged), &StoredSession::session);
}

Task<> CredentialVault::save(AuthSession session)
{
    return discarding(transact([session](StoredSession &state) {
        state.session = session;
        return true;
    }));
}

Task<std::optional<QString>> CredentialVault::replaceTokens(
    QString expectedToken, QString expectedUserId, TokenPair pair)
{
    return tokenOf(expectedUserId, transact([=](StoredSession &state) {
        if (!state.session || state.session->user.id != expectedUserId || state.session->token != expectedToken)
            return false;
        state.session->token = pair.token;
        state.session->refreshToken = pair.refreshToken;
        return true;
    }));
}

Task<> CredentialVault::updateUser(User user)
{
    return discarding(transact([user](StoredSession &state) {
        if (!state.session || state.session->user.id != user.id)
            return false;
        state.session->user = user;
        return true;
    }));
}

Task<> CredentialVault::clear(std::optional<QString> expectedToken)
{
    return discarding(transact([expectedToken](StoredSession &state) {
        if (expectedToken && (!state.session || state.session->token != *expectedToken))
            return false;
        state.session.reset();
        return true;
    }));
}

Task<> CredentialVault::retireCurrentSession(std::optional<QString> expectedToken)
{
    return discarding(transact([expectedToken](StoredSession &state) {
        if (!state.session || (expectedToken && state.session->token != *expectedToken))
            return false;
        state.pendingRevocations.prepend(state.session->refreshToken);
        state.session.reset();
        return true;
    }));
}

Task<QStringList> CredentialVault::revocations()
{
    return fieldOf(transact(leaveUnchanged), &StoredSession::pendingRevocations);
}

Task<> CredentialVault::acknowledgeRevocation(QString refreshToken)
{
    return discarding(transact([refreshToken](StoredSession &state) {
        state.pendingRevocations.removeAll(refreshToken);
        return true;
    }));
}

Stream<std::optional<AuthSession>> CredentialVault::changes()
{
    Stream<std::optional<AuthSession>> stream(Buffering::newest());
    spawn([self = shared_from_this(), observer = stream.sender()]() -> Task<> {
        co_await attempt(self->read()); // a store that cannot be read counts as signed out
        observer.send(self->m_state.session);
        self->m_observers.push_back(observer);
    });
    return stream;
}

Task<StoredSession> CredentialVault::transact(Edit edit)
{
    return shielded(keepingAlive(shared_from_this(), applyInTurn(std::move(edit))));
}

Task<StoredSession> CredentialVault::applyInTurn(Edit edit)
{
    const Completion<> turn;
    const auto endTurn = qScopeGuard([&] { turn.succeed(); });
    if (const auto earlier = std::exchange(m_latestTurn, turn))
        co_await *earlier;

    if (!m_isLoaded) {
        m_state = co_await load();
        m_isLoaded = true;
    }
    StoredSession edited = m_state;
    if (!edit(edited))
        co_return m_state;

    if (m_persists && edited != m_state)
        co_await store(edited);
    m_state = edited;
    std::erase_if(m_observers, [](const auto &observer) { return !observer.isOpen(); });
    for (const auto &observer : m_observers)
        observer.send(m_state.session);
    co_return m_state;
}

Task<StoredSession> CredentialVault::load() const
{
    try {
        const std::optional<QByteArray> item = co_await secretStore().read(itemOf(m_service));
        if (!item)
            co_return {};
        if (const auto stored = json::tryDecode<StoredSession>(*item, json::Keys::verbatim))
            co_return *stored;
        // Older versions stored the bare session.
        co_return {.session = json::decode<AuthSession>(*item, json::Keys::verbatim)};
    } catch (const SecretStoreFailure &failure) {
        throw storageError(failure, u"Unable to read secure session storage."_s);
    }
}

Task<> CredentialVault::store(StoredSession state) const
{
    const bool isEmpty = !state.session && state.pendingRevocations.isEmpty();
    try {
        if (isEmpty)
            co_await secretStore().remove(itemOf(m_service));
        else
            co_await secretStore().write(itemOf(m_service), json::encode(state, json::Keys::verbatim));
    } catch (const SecretStoreFailure &failure) {
        throw storageError(failure,
            isEmpty ? u"Unable to clear secure session storage."_s : u"Unable to save secure session storage."_s);
    }
}
