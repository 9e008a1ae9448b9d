#include "Core/MainThread.h"

#include <QCoreApplication>

#include <deque>
#include <mutex>

namespace {

class PostedWork {
public:
    void add(std::function<void()> work)
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(work));
        scheduleBatch();
    }

    bool runNext()
    {
        std::unique_lock lock(m_mutex);
        if (m_queue.empty())
            return false;
        const auto work = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        work();
        return true;
    }

private:
    void scheduleBatch()
    {
        if (m_isScheduled || !QCoreApplication::instance())
            return;
        m_isScheduled = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { runBatch(); }, Qt::QueuedConnection);
    }

    // Work posted by this batch waits for the next one, so that input and painting get their turn.
    void runBatch()
    {
        std::unique_lock lock(m_mutex);
        m_isScheduled = false;
        auto remaining = m_queue.size();
        lock.unlock();
        while (remaining > 0 && runNext())
            --remaining;
    }

    std::mutex m_mutex;
    std::deque<std::function<void()>> m_queue;
    bool m_isScheduled = false;
};

PostedWork &postedWork()
{
    // Never destroyed: a worker may still post while the process exits.
    static auto *const work = new PostedWork;
    return *work;
}

} // namespace

void postToMain(std::function<void()> work)
{
    postedWork().add(std::move(work));
}

void runPostedWork()
{
    while (postedWork().runNext()) {
    }
}
