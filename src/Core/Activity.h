#pragma once

#include "Core/Task.h"

#include <QProperty>

// How a model tells its views that a task is under way or has failed.

/// Holds a flag true until the scope is left, by whichever way.
class BusyScope {
public:
    explicit BusyScope(QProperty<bool> &flag) : m_flag(flag) { m_flag = true; }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
    ~BusyScope() { m_flag = false; }

private:
    QProperty<bool> &m_flag;
};

/// Clears `error`, runs the task, and puts the message of its failure there. Cancellation is no failure.
Task<> reportingTo(QProperty<QString> &error, Task<> task);
Task<> reportingTo(QProperty<std::optional<QString>> &error, Task<> task);
