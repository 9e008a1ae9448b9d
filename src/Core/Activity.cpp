/*
 * Keeps busy flags and error properties in step with running tasks. Scopes on one flag share a
 * count in a single table, and cleared() waits on the flag that they set.
 */
#include "Core/Activity.h"

#include "Core/Completion.h"
#include "Core/Observation.h"

#include <QHash>

namespace {

/// How many scopes hold each flag that is held.
QHash<const QProperty<bool> *, int> &holds()
{
    // Keyed by the property's address, so a flag must outlive its scopes.
    static QHash<const QProperty<bool> *, int> counts;
    return counts;
}

template <class Message> Task<> report(QProperty<Message> *error, Task<> task, Reporting options)
{
    if (!options.keepsEarlier)
        error->setValue(Message());
    try {
        co_await task;
    } catch (const std::exception &failure) {
        if constexpr (std::same_as<Message, Phrase>)
            error->setValue(phraseOf(failure));
        else
            error->setValue(messageOf(failure));
    }
}

} // namespace

Task<> cleared(const QProperty<bool> &flag)
{
    // Looks again once woken: work that ended may have been followed by other work on the same flag meanwhile.
    while (flag.value()) {
        // A completion is awaited once, so each round makes a new one.
        const Completion<> done;
        const Subscription change = observe(flag, [&flag, done] {
            if (!flag.value())
                done.succeed();
        });
        co_await done;
    }
}

BusyScope::BusyScope(QProperty<bool> &flag) : m_flag(flag)
{
    ++holds()[&m_flag];
    m_flag = true;
}

BusyScope::~BusyScope()
{
    if (--holds()[&m_flag] > 0)
        return;
    // Forgets the count before the flag changes: an observer of that change may open a new scope,
    // whose count a later removal would erase.
    holds().remove(&m_flag);
    m_flag = false;
}

Task<> reportingTo(QProperty<Phrase> &error, Task<> task, Reporting options)
{
    return report(&error, std::move(task), options);
}

Task<> reportingTo(QProperty<QString> &error, Task<> task, Reporting options)
{
    return report(&error, std::move(task), options);
}

Task<> reportingTo(QProperty<std::optional<QString>> &error, Task<> task, Reporting options)
{
    return report(&error, std::move(task), options);
}
