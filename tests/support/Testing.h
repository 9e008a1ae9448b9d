#pragma once

#include "Core/Clock.h"
#include "Core/TaskSlot.h"

#include <QByteArray>
#include <QString>

#include <gmock/gmock.h>

#include <ostream>
#include <stdexcept>

// What nearly every test needs: running the event loop until something has happened.

/// Generous, because it only matters when a test fails, and the machine may be busy.
constexpr Duration testPatience = 30s;

/// Runs the event loop until `condition` holds. False if `patience` of real time passes first.
[[nodiscard]] bool waitUntil(const std::function<bool()> &condition, Duration patience = testPatience);

/// As waitUntil(), for a condition that only an event of this thread can change, such as the end of a task. The loop
/// sleeps until such an event comes, rather than waking every few milliseconds to look, so a long wait costs no
/// processor time of its own.
[[nodiscard]] bool waitForEvents(const std::function<bool()> &condition, Duration patience = testPatience);

#define ASSERT_EVENTUALLY(...) ASSERT_TRUE(waitUntil([&] { return bool(__VA_ARGS__); })) << #__VA_ARGS__ << ' '

/// Delivers the events that are waiting now.
void processPendingEvents();

/// Puts the interface in the language of `code` ("zh", "en") for as long as it exists, then back in the one it found,
/// so that a test that switches languages leaves the next one as it was.
class ScopedLanguage {
public:
    explicit ScopedLanguage(const QString &code);
    ~ScopedLanguage();
    ScopedLanguage(const ScopedLanguage &) = delete;
    ScopedLanguage &operator=(const ScopedLanguage &) = delete;

private:
    QString m_found;
};

/// A task that runs beside the test, which can cancel it or ask how it ended.
template <class T = void> class Running {
public:
    explicit Running(Task<T> task) { m_slot.start(detail::settle(&m_outcome, std::move(task))); }

    bool isFinished() const { return m_outcome.isSettled(); }
    void cancel() { m_slot.cancel(); }

    /// Waits for the end, and gives the value or throws the failure.
    T result(Duration patience = testPatience)
    {
        // A task moves on only in an event of the main thread.
        if (!waitForEvents([this] { return isFinished(); }, patience))
            throw std::logic_error("The task did not finish.");
        return m_outcome.take();
    }

private:
    detail::Outcome<T> m_outcome;
    TaskSlot m_slot;
};

/// Runs a task to its end, and gives its value or throws its failure.
template <class T> T await(Task<T> task, Duration patience = testPatience)
{
    return Running<T>(std::move(task)).result(patience);
}

/// The message that the task fails with, or "(no failure)".
template <class T> QString failureOf(Task<T> task)
{
    try {
        await(std::move(task));
    } catch (const Failure &failure) {
        return failure.message();
    }
    return u"(no failure)"_s;
}

/// Runs a program to its end and gives its standard output. Throws, with its complaint, if it fails.
QByteArray outputOf(const QString &program, const QStringList &arguments);

void PrintTo(const QString &text, std::ostream *stream);
void PrintTo(const QByteArray &bytes, std::ostream *stream);
