#pragma once

#include "Core/MainThread.h"
#include "Core/Task.h"

#include <memory>

/// Turns a callback into something to await: keep one copy for the callback and `co_await` another, once.
///
/// The first succeed() or fail() counts. The waiter resumes on a later turn of the event loop, never inside the
/// callback. Main thread only.
template <class T = void> class Completion {
public:
    void succeed(detail::NonVoid<T> value = {}) const
    {
        if (!isPending())
            return;
        m_state->outcome.value.emplace(std::move(value));
        resumeLater();
    }

    void fail(std::exception_ptr error) const
    {
        if (!isPending())
            return;
        m_state->outcome.error = std::move(error);
        resumeLater();
    }

    template <class Error> void fail(Error error) const { fail(std::make_exception_ptr(std::move(error))); }

    /// `abort` stops the underlying operation if the waiter is cancelled before the result comes.
    void onCancel(std::function<void()> abort) const { m_state->abort = std::move(abort); }

    /// False once there is a result or the waiter has been cancelled.
    bool isPending() const { return !m_state->outcome.isSettled(); }

    bool await_ready() const noexcept { return false; }

    template <class Promise> bool await_suspend(std::coroutine_handle<Promise> waiter) const
    {
        m_state->chain = waiter.promise().chain;
        if (m_state->chain->isCancelled)
            m_state->abandon();
        if (!isPending())
            return false;
        m_state->waiter = waiter;
        m_state->chain->interrupt = [state = m_state] {
            state->abandon();
            state->resume();
        };
        return true;
    }

    T await_resume() const
    {
        m_state->chain->throwIfCancelled();
        return m_state->outcome.take();
    }

private:
    struct State {
        detail::Outcome<T> outcome;
        detail::TaskChain *chain = nullptr;
        std::coroutine_handle<> waiter;
        std::function<void()> abort;

        void abandon()
        {
            if (outcome.isSettled())
                return;
            outcome.error = std::make_exception_ptr(Cancelled{});
            if (const auto stop = std::exchange(abort, nullptr))
                stop();
        }

        void resume()
        {
            if (!waiter)
                return;
            chain->interrupt = nullptr;
            std::exchange(waiter, nullptr).resume();
        }
    };

    void resumeLater() const
    {
        m_state->abort = nullptr;
        if (m_state->waiter)
            postToMain([state = m_state] { state->resume(); });
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

/// Runs `task` and hands its value, its failure or its cancellation to `completion`.
template <class T> Task<> forwardTo(Completion<T> completion, Task<T> task)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            completion.succeed();
        } else {
            completion.succeed(co_await task);
        }
    } catch (...) {
        completion.fail(std::current_exception());
    }
}
