/*
 * Issues sign-in tokens and tells which user an access token belongs to. start() and rotate() both
 * end in issue(), which replaces the session's refresh digest and records a grant for the new
 * access token. A grant only points to its session, so ending the session disables its access
 * tokens too. saved() and restored() carry both maps across a restart.
 */
#include "Service/Sessions.h"

#include "Support/Digest.h"
#include "Support/Random.h"

#include <openssl/evp.h>

#include <algorithm>

namespace standin {
namespace {

constexpr std::chrono::minutes accessLifetime{15};

std::string tokenSegment(const Record &claims)
{
    const std::string plain = json::serialize(claims);
    // Base64 writes four characters for every three bytes begun, plus a closing zero byte. Twice
    // the size plus four covers that: one byte needs 5 and gets 6. The returned length leaves out
    // the zero byte, so resize drops it.
    std::string encoded(plain.size() * 2 + 4, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char *>(encoded.data()),
        reinterpret_cast<const unsigned char *>(plain.data()), static_cast<int>(plain.size()));
    encoded.resize(static_cast<std::size_t>(length));
    // Token segments use the URL-safe alphabet without padding, so clients can decode them as they
    // would a JSON Web Token.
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
    const std::string digest = digestOf(refreshToken);
    for (const auto &[id, session] : m_sessions) {
        // issue() overwrites the digest compared here, so the same refresh token matches nothing
        // the next time. Access tokens issued earlier for the session keep working until they
        // expire.
        if (session.refreshDigest == digest)
            return issue(id);
    }
    return std::nullopt;
}

std::optional<std::string> Sessions::userOf(const std::string &accessToken) const
{
    const auto grant = m_grants.find(digestOf(accessToken));
    if (grant == m_grants.end() || grant->second.expiry < Clock::now())
        return std::nullopt;
    // Ending a session leaves its grants in the map; this lookup is what makes them fail.
    const auto session = m_sessions.find(grant->second.sessionId);
    return session == m_sessions.end() ? std::nullopt : std::optional(session->second.userId);
}

void Sessions::end(const std::string &refreshToken)
{
    const std::string digest = digestOf(refreshToken);
    std::erase_if(m_sessions, [&](const auto &entry) { return entry.second.refreshDigest == digest; });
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
    // The sessions stay, so clients can still get a new access token with their refresh token.
    m_grants.clear();
}

Record Sessions::saved() const
{
    using namespace std::chrono;
    json::array sessions, grants;
    for (const auto &[id, session] : m_sessions)
        sessions.push_back(Record{{"id", id}, {"user_id", session.userId}, {"refresh_digest", session.refreshDigest}});
    const auto now = Clock::now();
    const auto wallNow = system_clock::now();
    for (const auto &[digest, grant] : m_grants) {
        if (grant.expiry < now || !m_sessions.contains(grant.sessionId))
            continue;
        // A steady clock's reading means nothing to another run, so the time left is added to the
        // wall clock: a grant with 10 minutes left at 12:00 is saved as 12:10.
        const auto expiry = duration_cast<seconds>((wallNow + (grant.expiry - now)).time_since_epoch());
        grants.push_back(Record{{"digest", digest}, {"session_id", grant.sessionId}, {"expires_at", expiry.count()}});
    }
    return {{"sessions", std::move(sessions)}, {"grants", std::move(grants)}};
}

Sessions Sessions::restored(const Record &saved)
{
    using namespace std::chrono;
    const auto textAt = [](const json::value &record, std::string_view key) {
        // as_object(), at() and value_to throw on a wrong type or a missing key, which is how
        // unsuitable input is reported.
        return json::value_to<std::string>(record.as_object().at(key));
    };
    Sessions restored;
    for (const json::value &session : saved.at("sessions").as_array())
        restored.m_sessions[textAt(session, "id")] = {textAt(session, "user_id"), textAt(session, "refresh_digest")};
    const auto now = Clock::now();
    const auto wallNow = system_clock::now();
    for (const json::value &grant : saved.at("grants").as_array()) {
        const system_clock::time_point expiry{seconds(grant.as_object().at("expires_at").as_int64())};
        // This reverses the conversion in saved(): an expiry of 12:10 read at 12:04 leaves 6
        // minutes. One that has passed meanwhile lands before now, and userOf() rejects it.
        restored.m_grants[textAt(grant, "digest")] = {textAt(grant, "session_id"), now + (expiry - wallNow)};
    }
    return restored;
}

Tokens Sessions::issue(const std::string &sessionId)
{
    // The session must already exist, since at() throws for an unknown id.
    Session &session = m_sessions.at(sessionId);
    const std::string refresh = newSecret();
    session.refreshDigest = digestOf(refresh);

    // The layout of a JSON Web Token, because clients read "sid". A secret stands in for the signature.
    const std::string access = tokenSegment({{"typ", "JWT"}}) + "."
        + tokenSegment({{"sub", session.userId}, {"sid", sessionId}}) + "." + newSecret();
    // Without a grant the access token looks normal but userOf() finds nothing for it. The refresh
    // token returned with it still works.
    if (!m_issuesDeadTokens)
        m_grants[digestOf(access)] = {sessionId, Clock::now() + accessLifetime};
    return {access, refresh};
}

} // namespace standin
