#pragma once

#include "Domain/User.h"

/// A signed-in session. `token` is the access token, sent as the bearer credential.
struct AuthSession {
    QString token, refreshToken;
    User user;

    bool operator==(const AuthSession &) const = default;
};
BOOST_DESCRIBE_STRUCT(AuthSession, (), (token, refreshToken, user))

/// The tokens that a refresh returns.
struct TokenPair {
    QString token, refreshToken;

    bool operator==(const TokenPair &) const = default;
};
BOOST_DESCRIBE_STRUCT(TokenPair, (), (token, refreshToken))
