#pragma once

#include "Core/Stream.h"
#include "Core/Task.h"
#include "Domain/AuthSession.h"

#include <QStringList>
#include <memory>

/// Holds the signed-in session and the refresh tokens that still have to be revoked, and announces every change.
///
/// In memory mode nothing can fail. A vault that `persists` also keeps its state in the secret store; a failure there
/// is an `AppError` and changes nothing. The conditional operations are what keeps a late refresh or a late profile
/// from landing on a newer sign-in. Must be owned by a `std::shared_ptr`.
class CredentialVault : public std::enable_shared_from_this<CredentialVault> {
public:
    CredentialVault(QString service, bool persists);

    Task<std::optional<AuthSession>> read();
    Task<> save(AuthSession session);

    /// Stores `pair` over the session that was refreshed, and over no other. Returns the access token that the user
    /// has afterwards, or nothing when that user is no longer signed in.
    Task<std::optional<QString>> replaceTokens(QString expectedToken, QString expectedUserId, TokenPair pair);
    /// Does nothing unless this is the user who is signed in.
    Task<> updateUser(User user);
    /// Signs out without a revocation; given a token, only the session that has it.
    Task<> clear(std::optional<QString> expectedToken = {});
    /// Signs out and queues the refresh token for revocation; given a token, only the session that has it.
    Task<> retireCurrentSession(std::optional<QString> expectedToken = {});

    /// Most recently retired first.
    Task<QStringList> revocations();
    Task<> acknowledgeRevocation(QString refreshToken);

    /// The current session, then the session after every write. A slow reader sees only the newest.
    Stream<std::optional<AuthSession>> changes();

    /// What the vault holds, in the layout in which it is stored.
    struct StoredSession {
        std::optional<AuthSession> session;
        QStringList pendingRevocations;

        bool operator==(const StoredSession &) const = default;
    };

private:
    /// Changes the state in place and says whether that is to be written.
    using Edit = std::function<bool(StoredSession &)>;

    /// Gives the state afterwards. Edits run one at a time, and to their end even if the caller is cancelled.
    Task<StoredSession> transact(Edit edit);
    Task<StoredSession> applyInTurn(Edit edit);
    Task<StoredSession> load() const;
    Task<> store(StoredSession state) const;

    const QString m_service;
    const bool m_persists;
    bool m_isLoaded;
    StoredSession m_state;
    std::optional<Completion<>> m_latestTurn;
    std::vector<Stream<std::optional<AuthSession>>::Sender> m_observers;
};
BOOST_DESCRIBE_STRUCT(CredentialVault::StoredSession, (), (session, pendingRevocations))
