#pragma once

#include "shake/Journal.h"

#include <QTimer>

#include <atomic>
#include <thread>

/// Aborts the main thread, so that its stack is printed, when its event loop has stopped turning, or when it turns
/// but the run takes no further step: a nested loop that waits for what never comes.
class Watchdog {
public:
    explicit Watchdog(const Journal &journal);

private:
    void guard(const std::stop_token &stop, pthread_t mainThread);

    const Journal &m_journal;
    std::atomic<int> m_silentSeconds = 0;
    QTimer m_heartbeat;
    std::jthread m_thread;
};
