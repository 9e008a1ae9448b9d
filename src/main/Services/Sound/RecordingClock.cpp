#include "Services/Sound/RecordingClock.h"

#include "Core/Clock.h"

Task<> countSeconds(QProperty<qint64> *elapsedSeconds)
{
    // Each tick is measured from the start, so that late timers do not add up over hours.
    const Instant start = monotonicNow();
    for (std::chrono::seconds elapsed = 1s;; ++elapsed) {
        co_await sleepFor(std::max(elapsed - elapsedSince(start), 0ms));
        *elapsedSeconds = elapsed.count();
    }
}
