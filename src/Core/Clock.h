#pragma once

#include "Core/Replaceable.h"
#include "Core/Task.h"

#include <chrono>

using Duration = std::chrono::milliseconds;
using Instant = std::chrono::steady_clock::time_point;

/// Monotonic time for the main thread. Tests put a clock in its place that they advance by hand.
class Clock : public Replaceable<Clock> {
public:
    virtual ~Clock() = default;

    virtual Instant now() const = 0;
    virtual Task<> sleep(Duration duration) = 0;

    static Clock &current();
};

inline Instant monotonicNow()
{
    return Clock::current().now();
}

inline Duration elapsedSince(Instant start)
{
    return std::chrono::duration_cast<Duration>(monotonicNow() - start);
}

inline Task<> sleepFor(Duration duration)
{
    return Clock::current().sleep(duration);
}
