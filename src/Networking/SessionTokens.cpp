#include "Networking/SessionTokens.h"

#include "Networking/CredentialVault.h"
#include "Networking/ServiceReply.h"
#include "Networking/ServiceRequest.h"
#include "Platform/Http/Http.h"

namespace {

constexpr auto revocationInterval = 60s;

/// The "sid" claim of an access token, which names the sign-in that it belongs to.
std::optional<QString> sessionID(const QString &token)
{
    const QString payload = token.split('.', Qt::SkipEmptyParts).value(1);
    const auto claims = QByteArray::fromBase64Encoding(
        payload.toUtf8().replace('-', '+').replace('_', '/'), QByteArray::AbortOnBase64DecodingErrors);
    if (!claims)
        return std::nullopt;
    return json::tryDecode<JSONValue>(*claims).value_or(nullptr)["sid"].string();
}

} // namespace

SessionTokens::SessionTokens(QUrl baseURL, std::shared_ptr<CredentialVault> vault)
    : m_baseURL(std::move(baseURL)), m_vault(std::move(vault))
{}

Task<std::optional<QString>> SessionTokens::refresh(QString rejectedToken, QString userId)
{
    const std::optional<AuthSession> session = co_await m_vault->read();
    if (!session || session->user.id != userId)
        throw AppError::sessionExpired();

    if (session->token == rejectedToken) {
        if (m_untriedToken == rejectedToken && co_await endRejectedSession(rejectedToken))
            throw AppError::sessionExpired();
        std::erase_if(m_refreshes, [](const auto &entry) { return !entry.second.isRunning(); });
        SharedTask<QString> &flight = m_refreshes[session->refreshToken];
        if (!flight.isRunning() && !mayRefreshNow())
            co_return std::nullopt;
        co_return co_await flight.join(rotate(*session));
    }
    if (!sameSession(rejectedToken, session->token))
        throw AppError::sessionExpired();
    co_return session->token;
}

Task<bool> SessionTokens::endRejectedSession(QString token)
{
    const std::optional<AuthSession> current = co_await m_vault->read();
    if (current && current->token != token)
        co_return false;
    co_await m_vault->retireCurrentSession(token);
    retryRevocations();
    co_return true;
}

void SessionTokens::accepted(const QString &token)
{
    if (m_untriedToken == token)
        m_untriedToken.reset();
}

/// Counts the refresh in if it may begin.
bool SessionTokens::mayRefreshNow()
{
    const Instant now = monotonicNow();
    while (!m_recentRefreshes.empty() && now - m_recentRefreshes.front() >= 1min)
        m_recentRefreshes.pop_front();
    if (m_recentRefreshes.size() >= refreshesPerMinute)
        return false;
    m_recentRefreshes.push_back(now);
    return true;
}

Task<QString> SessionTokens::rotate(AuthSession old)
{
    const std::optional<TokenPair> pair = co_await requestTokens(old);
    if (!pair) {
        co_await m_vault->clear(old.token);
        throw AppError::sessionExpired();
    }
    const std::optional<QString> token = co_await m_vault->replaceTokens(old.token, old.user.id, *pair);
    if (!token || (*token != pair->token && !sameSession(old.token, *token)))
        throw AppError::sessionExpired();
    m_lastRotation = Rotation{old.token, *token};
    m_untriedToken = *token;
    co_return *token;
}

/// None if the service refuses a session that is still the current one.
Task<std::optional<TokenPair>> SessionTokens::requestTokens(AuthSession old)
{
    std::exception_ptr refusal;
    try {
        co_return decodeReply<TokenPair>(co_await postRefreshToken(u"/api/auth/refresh"_s, old.refreshToken));
    } catch (const AppError &error) {
        if (error.status() != HttpStatus::unauthorized)
            throw;
        refusal = std::current_exception();
    }
    const std::optional<AuthSession> current = co_await m_vault->read();
    if (!current || current->token != old.token)
        std::rethrow_exception(refusal);
    co_return std::nullopt;
}

bool SessionTokens::sameSession(const QString &earlierToken, const QString &laterToken) const
{
    if (m_lastRotation == Rotation{earlierToken, laterToken})
        return true;
    const std::optional<QString> id = sessionID(earlierToken);
    return id && id == sessionID(laterToken);
}

Task<> SessionTokens::signOut()
{
    co_await m_vault->retireCurrentSession();
    m_lastRotation.reset();
    retryRevocations();
}

void SessionTokens::retryRevocations()
{
    if (!m_revocation.isRunning())
        m_revocation.start(revokePending());
}

Task<> SessionTokens::revokePending()
{
    // A vault that cannot be read ends the loop as an empty one does; the next sign-out or start tries again.
    const auto pending = [this]() -> Task<QStringList> {
        co_return (co_await attempt(m_vault->revocations())).value_or(QStringList());
    };
    while (true) {
        const QStringList tokens = co_await pending();
        for (const QString &token : tokens)
            co_await attempt(revoke(token));
        if ((co_await pending()).isEmpty())
            co_return;
        co_await sleepFor(revocationInterval);
    }
}

Task<> SessionTokens::revoke(QString refreshToken)
{
    co_await postRefreshToken(u"/api/auth/logout"_s, refreshToken);
    co_await m_vault->acknowledgeRevocation(refreshToken);
}

Task<QByteArray> SessionTokens::postRefreshToken(const QString &path, const QString &refreshToken) const
{
    const QByteArray body = json::encode(JSONValue::Object{{"refresh_token", refreshToken}});
    return successfulBody(sendHttp(serviceRequest(m_baseURL, path, "POST", body)));
}
