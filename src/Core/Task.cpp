/*
 * Turns a std::exception into false; Cancelled, not being one, escapes.
 */
#include "Core/Task.h"

Task<bool> attempt(Task<> task)
{
    try {
        co_await task;
        co_return true;
    } catch (const std::exception &) {
        co_return false;
    }
}
