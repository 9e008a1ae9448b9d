#pragma once

#include "Core/Task.h"

#include <memory>

/// `task`, holding on to `owner` from now until its end. A task starts only when it is awaited, so a member coroutine
/// that took hold of its object itself could be too late.
template <class T> Task<T> keepingAlive([[maybe_unused]] std::shared_ptr<const void> owner, Task<T> task)
{
    co_return co_await task;
}
