#pragma once

#include "Core/Clock.h"
#include "Core/Completion.h"

#include <map>

/// Takes the real clock's place for as long as it exists. Its time passes only through advance().
class TestClock final : public Clock {
public:
    Instant now() const override { return m_now; }
    Task<> sleep(Duration duration) override;

    /// Wakes the sleepers that fall due, each at its own instant, and lets them run on before the next.
    void advance(Duration duration);

    /// Whether some task is asleep with exactly this long to go: wait for that before advancing.
    bool hasSleeper(Duration remaining) const;

private:
    Instant m_now = std::chrono::steady_clock::now();
    std::multimap<Instant, Completion<>> m_sleepers;
    Override m_override{this};
};
