#pragma once

#include <QTimer>

#include <atomic>
#include <thread>

/// Aborts the main thread, so that its stack is printed, when its event loop has stopped turning.
class Watchdog {
public:
    Watchdog();

private:
    void guard(const std::stop_token &stop, pthread_t mainThread);

    std::atomic<int> m_silentSeconds = 0;
    QTimer m_heartbeat;
    std::jthread m_thread;
};
