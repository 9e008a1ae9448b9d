#pragma once

#include "Core/Task.h"

#include <memory>
#include <vector>

// The ways to start a task. It runs at once, up to its first wait; a failure that nobody catches is logged.
//
// Cancelling unwinds a waiting task before cancel() returns, so its destructors still find their owner alive,
// provided that slots and groups are the owner's LAST members. A task that cancels itself runs on to its next await.

/// Holds at most one running task: starting another, or destroying the slot, cancels it.
class TaskSlot {
public:
    TaskSlot() = default;
    TaskSlot(const TaskSlot &) = delete;
    TaskSlot &operator=(const TaskSlot &) = delete;
    ~TaskSlot() { cancel(); }

    void start(Task<> task);
    template <TaskFunction F> void start(F function) { start(taskFrom(std::move(function))); }

    void cancel();
    bool isRunning() const { return !m_chain.expired(); }

private:
    std::weak_ptr<detail::TaskChain> m_chain;
};

/// Holds any number of running tasks, and cancels them when destroyed.
class TaskGroup {
public:
    TaskGroup() = default;
    TaskGroup(const TaskGroup &) = delete;
    TaskGroup &operator=(const TaskGroup &) = delete;
    ~TaskGroup() { cancel(); }

    void start(Task<> task);
    template <TaskFunction F> void start(F function) { start(taskFrom(std::move(function))); }

    void cancel();
    bool isRunning() const;

private:
    std::vector<std::weak_ptr<detail::TaskChain>> m_chains;
};

/// Starts a task that nobody owns. It must keep alive whatever it uses.
void spawn(Task<> task);
template <TaskFunction F> void spawn(F function)
{
    spawn(taskFrom(std::move(function)));
}

/// Cancels every spawned task. For quitting.
void cancelSpawnedTasks();
