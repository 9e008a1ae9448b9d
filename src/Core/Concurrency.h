#pragma once

#include "Core/Clock.h"
#include "Core/Completion.h"
#include "Core/TaskSlot.h"

#include <tuple>
#include <vector>

/// Runs the tasks side by side until all have ended. The first failure cancels the others and is rethrown.
Task<> whenAll(std::vector<Task<>> tasks);

/// Runs the tasks side by side until the first ends, with its failure if it fails, and cancels the others.
Task<> whenAny(std::vector<Task<>> tasks);

/// Lets the event loop take a turn.
Task<> nextTurn();

namespace detail {

template <class T> Task<> storeIn(std::optional<NonVoid<T>> *result, Task<T> task)
{
    if constexpr (std::is_void_v<T>) {
        co_await task;
        result->emplace();
    } else {
        result->emplace(co_await task);
    }
}

template <class... Tasks> std::vector<Task<>> taskList(Tasks... tasks)
{
    std::vector<Task<>> list;
    (list.push_back(std::move(tasks)), ...);
    return list;
}

} // namespace detail

/// `auto [jobs, resumes] = co_await whenAll(repository.jobs(), repository.resumes());`
template <class... Ts> Task<std::tuple<detail::NonVoid<Ts>...>> whenAll(Task<Ts>... tasks)
{
    std::tuple<std::optional<detail::NonVoid<Ts>>...> results;
    co_await whenAll(std::apply(
        [&](auto &...result) { return detail::taskList(detail::storeIn(&result, std::move(tasks))...); }, results));
    co_return std::apply([](auto &...result) { return std::make_tuple(std::move(*result)...); }, results);
}

template <std::same_as<Task<>>... Tasks> Task<> whenAny(Tasks... tasks)
{
    return whenAny(detail::taskList(std::move(tasks)...));
}

/// The task's value, or none if `limit` passes first, which cancels the task.
template <class T> Task<std::optional<detail::NonVoid<T>>> within(Duration limit, Task<T> task)
{
    std::optional<detail::NonVoid<T>> result;
    co_await whenAny(detail::storeIn(&result, std::move(task)), sleepFor(limit));
    co_return result;
}

/// A task that runs from now on, for its outcome to be awaited later: requests that leave together, whose replies are
/// taken one after another in a fixed order.
///
/// ```
/// const Started drafts(stories.drafts(0)), earnings(stories.earnings(0));
/// list = co_await drafts.outcome();    // meanwhile the earnings are on their way too
/// ```
///
/// Its outcome is awaited once. Going out of scope cancels the task if it has not ended.
template <class T> class Started {
public:
    explicit Started(Task<T> task) { m_run.start(forwardTo(m_outcome, std::move(task))); }
    Started(const Started &) = delete;
    Started &operator=(const Started &) = delete;

    const Completion<T> &outcome() const { return m_outcome; }

private:
    Completion<T> m_outcome;
    TaskSlot m_run;
};

/// Awaits a task that runs to its end even if the waiter is cancelled. It must keep alive whatever it uses.
template <class T> Task<T> shielded(Task<T> task)
{
    const Completion<T> done;
    spawn(forwardTo(done, std::move(task)));
    co_return co_await done;
}
