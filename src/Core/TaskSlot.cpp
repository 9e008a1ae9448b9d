#include "Core/TaskSlot.h"

#include <QDebug>

#include <algorithm>

namespace {

using detail::TaskChain;

/// The coroutine at the base of a chain: it starts at once and frees itself at its end.
struct Root {
    struct promise_type {
        promise_type(const std::shared_ptr<TaskChain> &owned, Task<> &) : chain(owned.get()) {}

        Root get_return_object() { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        TaskChain *chain;
    };
};

// The frame owns the chain, so a weak pointer to the chain expires when the task ends.
Root run([[maybe_unused]] std::shared_ptr<TaskChain> chain, Task<> task)
{
    try {
        co_await task;
    } catch (const Cancelled &) {
        co_return;
    } catch (const std::exception &error) {
        qWarning().noquote() << "A background task failed:" << messageOf(error);
    }
}

void cancelChain(const std::weak_ptr<TaskChain> &weak)
{
    if (const auto chain = weak.lock())
        chain->cancel();
}

TaskGroup &spawnedTasks()
{
    // Never destroyed: at exit the objects that these tasks use may be gone.
    static auto *const group = new TaskGroup;
    return *group;
}

} // namespace

void TaskSlot::start(Task<> task)
{
    cancel();
    auto chain = std::make_shared<TaskChain>();
    m_chain = chain;
    run(std::move(chain), std::move(task));
}

void TaskSlot::cancel()
{
    // Unwinding may start another task in this slot.
    while (isRunning())
        cancelChain(std::exchange(m_chain, {}));
}

void TaskGroup::start(Task<> task)
{
    std::erase_if(m_chains, [](const auto &chain) { return chain.expired(); });
    auto chain = std::make_shared<TaskChain>();
    m_chains.push_back(chain);
    run(std::move(chain), std::move(task));
}

void TaskGroup::cancel()
{
    while (!m_chains.empty())
        std::ranges::for_each(std::exchange(m_chains, {}), cancelChain);
}

bool TaskGroup::isRunning() const
{
    return std::ranges::any_of(m_chains, [](const auto &chain) { return !chain.expired(); });
}

void spawn(Task<> task)
{
    spawnedTasks().start(std::move(task));
}

void cancelSpawnedTasks()
{
    spawnedTasks().cancel();
}
