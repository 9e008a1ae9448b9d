#pragma once

#include "Support/Json.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace standin {

struct Tokens {
    std::string access, refresh;
};

/// The sign-in sessions and their tokens. An access token expires; a refresh token works once. Only the digests of
/// the tokens are kept, so that what is stored of them opens nothing.
class Sessions {
public:
    Tokens start(const std::string &userId);
    std::optional<Tokens> rotate(const std::string &refreshToken);
    std::optional<std::string> userOf(const std::string &accessToken) const;

    void end(const std::string &refreshToken);
    void endAllOf(const std::string &userId);
    void endAll();
    void expireAccessTokens();
    /// Access tokens issued from now on open nothing.
    void issueDeadAccessTokens() { m_issuesDeadTokens = true; }

    /// The sessions and the access tokens that still work, with their expiry as a time of day.
    Record saved() const;
    /// The sessions of `saved`. Throws when it is not what `saved` makes.
    static Sessions restored(const Record &saved);

private:
    using Clock = std::chrono::steady_clock;
    struct Session {
        std::string userId, refreshDigest;
    };
    struct Grant {
        std::string sessionId;
        Clock::time_point expiry;
    };

    Tokens issue(const std::string &sessionId);

    std::map<std::string, Session> m_sessions; ///< by session id
    std::map<std::string, Grant> m_grants;     ///< by the digest of the access token
    bool m_issuesDeadTokens = false;
};

} // namespace standin
