#pragma once

#include "Core/Completion.h"
#include "Core/TaskSlot.h"

#include <vector>

/// One run of a task at a time, shared by everyone who asks meanwhile. A cancelled waiter leaves it running;
/// cancel() and destruction end it, and its waiters with it.
template <class T = void> class SharedTask {
public:
    /// Joins the run under way, or starts `task` as a new one.
    Task<T> join(Task<T> task)
    {
        const Completion<T> done;
        m_waiters.push_back(done);
        if (m_waiters.size() == 1)
            m_slot.start(run(std::move(task)));
        co_return co_await done;
    }

    bool isRunning() const { return !m_waiters.empty(); }

    void cancel()
    {
        m_slot.cancel();
        for (const Completion<T> &waiter : std::exchange(m_waiters, {}))
            waiter.fail(Cancelled{});
    }

    ~SharedTask() { cancel(); }

private:
    Task<> run(Task<T> task)
    {
        detail::Outcome<T> outcome;
        co_await detail::settle(&outcome, std::move(task));
        for (const Completion<T> &waiter : std::exchange(m_waiters, {})) {
            if (outcome.error)
                waiter.fail(outcome.error);
            else
                waiter.succeed(*outcome.value);
        }
    }

    std::vector<Completion<T>> m_waiters;
    TaskSlot m_slot;
};
