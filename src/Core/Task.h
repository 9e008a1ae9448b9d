#pragma once

#include "Core/Failure.h"
#include "Core/Literals.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

/// Thrown out of an await when the task is cancelled. Deliberately not a std::exception, so that
/// `catch (const std::exception &)` handles failures and lets cancellation through.
struct Cancelled {};

template <class T = void> class Task;

namespace detail {

/// What all coroutines of one await chain share.
struct TaskChain {
    bool isCancelled = false;
    /// Set while the chain is suspended: ends the wait at its tip and resumes it.
    std::function<void()> interrupt;

    void cancel()
    {
        isCancelled = true;
        if (const auto endWait = std::exchange(interrupt, nullptr))
            endWait();
    }

    void throwIfCancelled() const
    {
        if (isCancelled)
            throw Cancelled{};
    }
};

template <class T> using NonVoid = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

/// A value or an error, or neither yet.
template <class T> struct Outcome {
    std::optional<NonVoid<T>> value;
    std::exception_ptr error;

    bool isSettled() const { return value.has_value() || error; }

    T take()
    {
        if (error)
            std::rethrow_exception(error);
        if constexpr (!std::is_void_v<T>)
            return std::move(*value);
    }
};

template <class T> struct Returning {
    Outcome<T> outcome;
    void return_value(T value) { outcome.value.emplace(std::move(value)); }
};

template <> struct Returning<void> {
    Outcome<void> outcome;
    void return_void() { outcome.value.emplace(); }
};

struct ResumeCaller : std::suspend_always {
    template <class Promise> std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept
    {
        return self.promise().caller;
    }
};

} // namespace detail

/// Asynchronous work on the main thread. It does nothing until it is awaited, or started by a TaskSlot, a TaskGroup
/// or spawn(). Cancellation ends the innermost wait and is thrown from there as Cancelled.
///
/// A coroutine takes its parameters by value. A capturing lambda that is a coroutine must outlive its task: hand the
/// lambda itself to start(), spawn() or taskFrom(), not the result of calling it.
template <class T> class [[nodiscard]] Task {
public:
    using Value = T;

    struct promise_type : detail::Returning<T> {
        detail::TaskChain *chain = nullptr;
        std::coroutine_handle<> caller;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        detail::ResumeCaller final_suspend() noexcept { return {}; }
        void unhandled_exception() { this->outcome.error = std::current_exception(); }
    };

    Task(Task &&other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    Task &operator=(Task &&other) noexcept
    {
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    ~Task()
    {
        if (m_handle)
            m_handle.destroy();
    }

    bool await_ready() const noexcept { return false; }

    template <class Promise> std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> caller) noexcept
    {
        promise_type &promise = m_handle.promise();
        promise.chain = caller.promise().chain;
        promise.caller = caller;
        if (promise.chain->isCancelled)
            return caller;
        return m_handle;
    }

    T await_resume()
    {
        m_handle.promise().chain->throwIfCancelled();
        return m_handle.promise().outcome.take();
    }

private:
    using Handle = std::coroutine_handle<promise_type>;

    explicit Task(Handle handle) : m_handle(handle) {}

    Handle m_handle;
};

namespace detail {

/// Runs `task` and stores how it ended. Only the cancellation of the awaiting chain itself is thrown.
template <class T> Task<> settle(Outcome<T> *outcome, Task<T> task)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            outcome->value.emplace();
        } else {
            outcome->value.emplace(co_await task);
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
}

} // namespace detail

/// A callable that gives a Task.
template <class F>
concept TaskFunction = requires { typename std::invoke_result_t<F &>::promise_type; };

/// The task of a lambda coroutine, keeping the lambda and its captures alive while it runs.
template <TaskFunction F> std::invoke_result_t<F &> taskFrom(F function)
{
    co_return co_await function();
}

/// The task's value, or none if it fails. Cancellation still passes through.
template <class T> Task<std::optional<T>> attempt(Task<T> task)
{
    try {
        co_return co_await task;
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

/// Whether the task succeeded. Cancellation still passes through.
Task<bool> attempt(Task<> task);
