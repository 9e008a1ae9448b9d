/*
 * Supplies steady time and sleeps built on a Qt timer, unless a replacement is installed.
 */
#include "Core/Clock.h"

#include "Core/Completion.h"

#include <QTimer>

namespace {

class SystemClock final : public Clock {
public:
    Instant now() const override { return std::chrono::steady_clock::now(); }

    Task<> sleep(Duration duration) override
    {
        const Completion<> done;
        // Lives in the coroutine's frame, so a cancelled sleep destroys it as it unwinds.
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        timer.callOnTimeout([done] { done.succeed(); });
        timer.start(std::max(duration, 0ms));
        co_await done;
    }
};

} // namespace

Clock &Clock::current()
{
    static SystemClock system;
    return replacementOr(system);
}
