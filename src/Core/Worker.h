#pragma once

#include "Core/Completion.h"

#include <stop_token>

class QThreadPool;

/// Runs work off the main thread one piece at a time, in order: for writes to one file. Destruction waits for it.
class WorkerQueue {
public:
    WorkerQueue();
    ~WorkerQueue();

    void add(std::function<void()> work);
    void waitUntilIdle();

private:
    std::unique_ptr<QThreadPool> m_pool;
};

/// Waits for all work begun by onWorker() without a queue. For quitting.
void waitForWorkers();

namespace detail {

void runOnWorker(WorkerQueue *queue, std::function<void()> work);

template <class F> auto callWith(F &work, const std::stop_token &stop)
{
    if constexpr (std::is_invocable_v<F &, std::stop_token>)
        return work(stop);
    else
        return work();
}

template <class F> using WorkResult = decltype(callWith(std::declval<F &>(), {}));

} // namespace detail

/// Awaits `work` on another thread, giving its value or rethrowing its failure.
///
/// A cancelled waiter goes on at once while the work runs to its end, so `work` must capture by value. Long work can
/// take a std::stop_token to learn of the cancellation.
template <class F> Task<detail::WorkResult<F>> onWorker(F work, WorkerQueue *queue = nullptr)
{
    using T = detail::WorkResult<F>;
    struct Errand {
        F work;
        std::stop_source stop;
        detail::Outcome<T> outcome;
        Completion<> done;
    };
    const auto errand = std::make_shared<Errand>(std::move(work));
    errand->done.onCancel([stop = errand->stop]() mutable { stop.request_stop(); });
    detail::runOnWorker(queue, [errand = errand]() mutable {
        try {
            if constexpr (std::is_void_v<T>)
                detail::callWith(errand->work, errand->stop.get_token());
            else
                errand->outcome.value.emplace(detail::callWith(errand->work, errand->stop.get_token()));
        } catch (...) {
            errand->outcome.error = std::current_exception();
        }
        // Moved, so that the captures are released on the main thread.
        postToMain([errand = std::move(errand)] { errand->done.succeed(); });
    });
    co_await errand->done;
    co_return errand->outcome.take();
}
