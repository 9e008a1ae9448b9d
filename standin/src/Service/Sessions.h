#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace standin {

struct Tokens {
    std::string access, refresh;
};

/// The sign-in sessions and their tokens. An access token expires; a refresh token works once.
class Sessions {
public:
    Tokens start(const std::string &userId);
    std::optional<Tokens> rotate(const std::string &refreshToken);
    std::optional<std::string> userOf(const std::string &accessToken) const;

    void end(const std::string &refreshToken);
    void endAllOf(const std::string &userId);
    void endAll();
    void expireAccessTokens();

private:
    struct Session {
        std::string userId, refreshToken;
    };
    struct Grant {
        std::string sessionId;
        std::chrono::steady_clock::time_point expiry;
    };

    Tokens issue(const std::string &sessionId);

    std::map<std::string, Session> m_sessions; ///< by session id
    std::map<std::string, Grant> m_grants;     ///< by access token
};

} // namespace standin
