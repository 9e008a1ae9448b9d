#pragma once

#include "Core/Clock.h"
#include "Core/SharedTask.h"
#include "Domain/AuthSession.h"

#include <QUrl>

#include <deque>
#include <map>
#include <memory>

class CredentialVault;

/// The life of a session's tokens after sign-in: refreshing them when they are rejected, and revoking them at the end.
class SessionTokens {
public:
    SessionTokens(QUrl baseURL, std::shared_ptr<CredentialVault> vault);

    /// The access token with which to repeat a request that the service rejected. However many ask at once, the service
    /// sees one refresh, whose result is stored even if they all give up. A refused refresh signs the user out, and so
    /// does the rejection of a token that a refresh has just brought, before the service has taken it once.
    ///
    /// None when the rejection has to stand: a service that keeps rejecting the tokens that it has issued a little
    /// earlier would otherwise be asked for new ones without end, so there are at most `refreshesPerMinute`.
    Task<std::optional<QString>> refresh(QString rejectedToken, QString userId);
    /// For a request that was rejected again when it was repeated with the token of `refresh`: the service takes no
    /// token that it issues, so the session ends here, its refresh token to be revoked. Says whether the session is
    /// over, as it is also when it had ended already; a newer token in the vault is left alone.
    Task<bool> endRejectedSession(QString token);
    /// The service took a request with this token.
    void accepted(const QString &token);

    static constexpr int refreshesPerMinute = 5;

    /// Ends the session here at once. The service is told in the background.
    Task<> signOut();
    /// Offers the pending refresh tokens for revocation once a minute, until the service has accepted them all.
    void retryRevocations();

private:
    struct Rotation {
        QString previous, current;

        bool operator==(const Rotation &) const = default;
    };

    bool mayRefreshNow();
    Task<QString> rotate(AuthSession old);
    Task<std::optional<TokenPair>> requestTokens(AuthSession old);
    bool sameSession(const QString &earlierToken, const QString &laterToken) const;

    Task<> revokePending();
    Task<> revoke(QString refreshToken);

    Task<QByteArray> postRefreshToken(const QString &path, const QString &refreshToken) const;

    const QUrl m_baseURL;
    const std::shared_ptr<CredentialVault> m_vault;
    std::optional<Rotation> m_lastRotation;
    /// The token of the latest refresh, until the service has taken it once. Its rejection ends the session, whichever
    /// request meets it first.
    std::optional<QString> m_untriedToken;
    /// By refresh token: one of an earlier sign-in may still be under way.
    std::map<QString, SharedTask<QString>> m_refreshes;
    /// When each refresh of the last minute began, oldest first.
    std::deque<Instant> m_recentRefreshes;
    TaskSlot m_revocation;
};
