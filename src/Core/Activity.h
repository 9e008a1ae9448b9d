#pragma once

#include "Core/Failure.h"
#include "Core/Task.h"

#include <QProperty>

// How a model tells its views that a task is under way or has failed.

/// Holds a flag true until the scope is left, by whichever way. Scopes on one flag are counted, so that overlapping
/// tasks keep it true until the last of them ends. Main thread only.
class BusyScope {
public:
    explicit BusyScope(QProperty<bool> &flag);
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
    ~BusyScope();

private:
    QProperty<bool> &m_flag;
};

/// Returns once `flag` is false: at once if it is, else after the change that clears it.
Task<> cleared(const QProperty<bool> &flag);

struct Reporting {
    /// Leaves the failure of an earlier task standing while this one runs, for tasks that overlap: one that succeeds
    /// does not make up for another that failed.
    bool keepsEarlier = false;
};

/// Clears `error`, runs the task, and puts the message of its failure there. Cancellation is no failure. A phrase
/// keeps the program's own words worded when read, so that a banner showing them follows the language.
Task<> reportingTo(QProperty<Phrase> &error, Task<> task, Reporting options = {});
Task<> reportingTo(QProperty<QString> &error, Task<> task, Reporting options = {});
Task<> reportingTo(QProperty<std::optional<QString>> &error, Task<> task, Reporting options = {});

/// The task's value, or none if it fails, for loads that leave together and show what came: the message of the first
/// failure goes to `failure` unless that says something already. Cancellation passes through.
template <class T> Task<std::optional<T>> noting(Phrase *failure, Task<T> task)
{
    try {
        co_return co_await std::move(task);
    } catch (const std::exception &error) {
        if (failure->isEmpty())
            *failure = phraseOf(error);
        co_return std::nullopt;
    }
}
