#include "shake/Watchdog.h"

#include <csignal>
#include <cstdio>

using namespace std::chrono_literals;

namespace {

/// Generous: the sanitizers slow everything down, and the machine may be busy.
constexpr int patienceSeconds = 30;
/// Longer than the waits of one step put together, such as those at the end of a round.
constexpr auto stepPatience = 150s;

} // namespace

Watchdog::Watchdog(const Journal &journal)
    : m_journal(journal),
      m_thread([this, mainThread = pthread_self()](const std::stop_token &stop) { guard(stop, mainThread); })
{
    m_heartbeat.callOnTimeout([this] { m_silentSeconds = 0; });
    m_heartbeat.start(500ms);
}

void Watchdog::guard(const std::stop_token &stop, pthread_t mainThread)
{
    while (!stop.stop_requested()) {
        std::this_thread::sleep_for(1s);
        if (++m_silentSeconds == patienceSeconds) {
            std::fprintf(stderr, "FAULT The main thread has hung for %d seconds.\n", patienceSeconds);
            pthread_kill(mainThread, SIGABRT);
        } else if (m_journal.sinceLastStep() > stepPatience) {
            std::fprintf(stderr, "FAULT No step was taken for %lld seconds, though the event loop turns.\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(stepPatience).count()));
            pthread_kill(mainThread, SIGABRT);
            return;
        }
    }
}
