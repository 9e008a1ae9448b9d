#pragma once

#include "support/TestClock.h"
#include "support/Testing.h"

#include "standin/Server.h"

#include <optional>

/// What a client allows a reply: how long it may fall silent, and how long it may take in all.
struct ReplyLimits {
    Duration idle;
    std::optional<Duration> deadline;
};

/// Keeps a held reply moving for `lasting` of the test clock: a piece every 5 s, each once the client has taken the one
/// before and waits for the next, so that it never falls silent for as long as `limits.idle`. Returns early, false,
/// when `hasEnded` holds first.
inline bool trickle(TestClock &clock, const standin::HeldReply &reply, Duration lasting, ReplyLimits limits,
    const std::function<bool()> &hasEnded)
{
    constexpr Duration step = 5s;
    for (Duration elapsed{0}; elapsed < lasting; elapsed += step) {
        // The client waits for the next piece until its silence or its deadline runs out, whichever comes first.
        const Duration wait = limits.deadline ? std::min(limits.idle, *limits.deadline - elapsed) : limits.idle;
        if (hasEnded() || !waitUntil([&] { return hasEnded() || clock.hasSleeper(wait); }) || hasEnded())
            return false;
        clock.advance(step);
        reply.send(" ");
    }
    return true;
}
