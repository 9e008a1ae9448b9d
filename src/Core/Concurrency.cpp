/*
 * Starts the tasks in a group and waits on one shared completion, which is settled when enough
 * tasks have ended or as soon as one throws.
 */
#include "Core/Concurrency.h"

namespace {

Task<> countDown(Task<> task, qsizetype *remaining, Completion<> done)
{
    try {
        co_await task;
        if (--*remaining == 0)
            done.succeed();
    } catch (...) {
        done.fail(std::current_exception());
    }
}

Task<> runUntil(qsizetype needed, std::vector<Task<>> tasks)
{
    // With no tasks nothing would ever settle `done`, and the wait would not end.
    if (tasks.empty())
        co_return;
    const Completion<> done;
    TaskGroup running;
    for (Task<> &task : tasks)
        running.start(countDown(std::move(task), &needed, done));
    co_await done;
}

} // namespace

Task<> whenAll(std::vector<Task<>> tasks)
{
    const qsizetype count = std::ssize(tasks);
    return runUntil(count, std::move(tasks));
}

Task<> whenAny(std::vector<Task<>> tasks)
{
    return runUntil(1, std::move(tasks));
}

Task<> nextTurn()
{
    const Completion<> done;
    postToMain([done] { done.succeed(); });
    co_await done;
}
