#pragma once

#include "Core/SharedTask.h"
#include "Domain/AuthSession.h"

#include <QUrl>

#include <map>
#include <memory>

class CredentialVault;

/// The life of a session's tokens after sign-in: refreshing them when they are rejected, and revoking them at the end.
class SessionTokens {
public:
    SessionTokens(QUrl baseURL, std::shared_ptr<CredentialVault> vault);

    /// The access token with which to repeat a request that the service rejected. However many ask at once, the service
    /// sees one refresh, whose result is stored even if they all give up. A refused refresh signs the user out.
    Task<QString> refresh(QString rejectedToken, QString userId);

    /// Ends the session here at once. The service is told in the background.
    Task<> signOut();
    /// Offers the pending refresh tokens for revocation once a minute, until the service has accepted them all.
    void retryRevocations();

private:
    struct Rotation {
        QString previous, current;

        bool operator==(const Rotation &) const = default;
    };

    Task<QString> rotate(AuthSession old);
    Task<std::optional<TokenPair>> requestTokens(AuthSession old);
    bool sameSession(const QString &earlierToken, const QString &laterToken) const;

    Task<> revokePending();
    Task<> revoke(QString refreshToken);

    Task<QByteArray> postRefreshToken(const QString &path, const QString &refreshToken) const;

    const QUrl m_baseURL;
    const std::shared_ptr<CredentialVault> m_vault;
    std::optional<Rotation> m_lastRotation;
    /// By refresh token: one of an earlier sign-in may still be under way.
    std::map<QString, SharedTask<QString>> m_refreshes;
    TaskSlot m_revocation;
};
