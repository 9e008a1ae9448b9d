#include "Core/Worker.h"

#include <QThreadPool>

namespace {

/// Work mostly waits, for a disk or a helper program, so a computer with two cores needs as many threads as any.
constexpr int fewestWorkers = 8;

class SharedPool : public QThreadPool {
public:
    SharedPool() { setMaxThreadCount(std::max(maxThreadCount(), fewestWorkers)); }
};

// Not Qt's global pool: image scaling waits on that one, and would stall behind a slow disk.
QThreadPool &sharedPool()
{
    static SharedPool pool;
    return pool;
}

} // namespace

WorkerQueue::WorkerQueue() : m_pool(std::make_unique<QThreadPool>())
{
    m_pool->setMaxThreadCount(1);
}

WorkerQueue::~WorkerQueue() = default;

void WorkerQueue::add(std::function<void()> work)
{
    m_pool->start(std::move(work));
}

void WorkerQueue::waitUntilIdle()
{
    m_pool->waitForDone();
}

void waitForWorkers()
{
    sharedPool().waitForDone();
}

void detail::runOnWorker(WorkerQueue *queue, std::function<void()> work)
{
    if (queue)
        queue->add(std::move(work));
    else
        sharedPool().start(std::move(work));
}
