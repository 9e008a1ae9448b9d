#include "Service/Sessions.h"

#include "Support/Json.h"
#include "Support/Random.h"

#include <openssl/evp.h>

#include <algorithm>

namespace standin {
namespace {

constexpr std::chrono::minutes accessLifetime{15};

std::string tokenSegment(const Record &claims)
{
    const std::string plain = json::serialize(claims);
    std::string encoded(plain.size() * 2 + 4, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char *>(encoded.data()),
        reinterpret_cast<const unsigned char *>(plain.data()), static_cast<int>(plain.size()));
    encoded.resize(static_cast<std::size_t>(length));
    std::ranges::replace(encoded, '+', '-');
    std::ranges::replace(encoded, '/', '_');
    std::erase(encoded, '=');
    return encoded;
}

} // namespace

Tokens Sessions::start(const std::string &userId)
{
    const std::string sessionId = newId();
    m_sessions[sessionId].userId = userId;
    return issue(sessionId);
}

std::optional<Tokens> Sessions::rotate(const std::string &refreshToken)
{
    for (const auto &[id, session] : m_sessions) {
        if (session.refreshToken == refreshToken)
            return issue(id);
    }
    return std::nullopt;
}

std::optional<std::string> Sessions::userOf(const std::string &accessToken) const
{
    const auto grant = m_grants.find(accessToken);
    if (grant == m_grants.end() || grant->second.expiry < std::chrono::steady_clock::now())
        return std::nullopt;
    const auto session = m_sessions.find(grant->second.sessionId);
    return session == m_sessions.end() ? std::nullopt : std::optional(session->second.userId);
}

void Sessions::end(const std::string &refreshToken)
{
    std::erase_if(m_sessions, [&](const auto &entry) { return entry.second.refreshToken == refreshToken; });
}

void Sessions::endAllOf(const std::string &userId)
{
    std::erase_if(m_sessions, [&](const auto &entry) { return entry.second.userId == userId; });
}

void Sessions::endAll()
{
    m_sessions.clear();
}

void Sessions::expireAccessTokens()
{
    m_grants.clear();
}

Tokens Sessions::issue(const std::string &sessionId)
{
    Session &session = m_sessions.at(sessionId);
    session.refreshToken = newSecret();

    // The layout of a JSON Web Token, because clients read "sid". A secret stands in for the signature.
    const std::string access = tokenSegment({{"typ", "JWT"}}) + "."
        + tokenSegment({{"sub", session.userId}, {"sid", sessionId}}) + "." + newSecret();
    m_grants[access] = {sessionId, std::chrono::steady_clock::now() + accessLifetime};
    return {access, session.refreshToken};
}

} // namespace standin
