/*
 * Keeps the sleeping tasks in a map ordered by due time, and wakes them one by one as advance()
 * moves the time on.
 */
#include "support/TestClock.h"

#include <algorithm>

Task<> TestClock::sleep(Duration duration)
{
    const Completion<> due;
    m_sleepers.emplace(m_now + std::max(duration, 0ms), due);
    co_await due;
}

void TestClock::advance(Duration duration)
{
    const Instant end = m_now + duration;
    runPostedWork();
    while (!m_sleepers.empty() && m_sleepers.begin()->first <= end) {
        // Taken out before it is woken, because the resumed task may call sleep() again and add to
        // the map.
        const auto sleeper = m_sleepers.extract(m_sleepers.begin());
        m_now = sleeper.key();
        sleeper.mapped().succeed();
        runPostedWork();
    }
    m_now = end;
}

bool TestClock::hasSleeper(Duration remaining) const
{
    const auto [first, last] = m_sleepers.equal_range(m_now + remaining);
    return std::any_of(first, last, [](const auto &sleeper) { return sleeper.second.isPending(); });
}
