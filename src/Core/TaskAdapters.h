#pragma once

#include "Core/Task.h"

#include <memory>

// Tasks made from other tasks, for functions that are not coroutines themselves.

/// `task`, holding on to `owner` from now until its end. A task starts only when it is awaited, so a member coroutine
/// that took hold of its object itself could be too late.
template <class T> Task<T> keepingAlive([[maybe_unused]] std::shared_ptr<const void> owner, Task<T> task)
{
    co_return co_await task;
}

/// Waits for a value only to learn that it came.
template <class T> Task<> discarding(Task<T> task)
{
    co_await task;
}

/// The one field of a value that the caller wants.
template <class T, class Field> Task<Field> fieldOf(Task<T> task, Field T::*field)
{
    co_return (co_await task).*field;
}
