/*
 * Runs the event loop for a test until a condition holds or real time runs out. waitUntil() and
 * waitForEvents() share one loop and differ only in the pulse that wakes it every 2 ms. The other
 * helpers deliver pending work, switch the language for a scope, run external programs and print
 * Qt strings in test messages.
 */
#include "support/Testing.h"

#include "Core/MainThread.h"
#include "Core/Phrase.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include <optional>

namespace {

/// Runs the loop until the condition holds or the patience ends, waking at each event, and also every `pulse` if it
/// is given, for conditions that no event announces.
bool waitInLoop(const std::function<bool()> &condition, Duration patience, std::optional<Duration> pulse)
{
    bool hasExpired = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.callOnTimeout([&] { hasExpired = true; });
    deadline.start(patience);
    QTimer waking;
    if (pulse)
        waking.start(*pulse);
    // The condition is tested before the expiry, so one that comes true in the same pass as the
    // deadline still counts.
    while (!condition()) {
        if (hasExpired)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // processEvents() leaves deferred deletions alone, so objects given to deleteLater() would
        // otherwise outlive the wait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

} // namespace

bool waitUntil(const std::function<bool()> &condition, Duration patience)
{
    return waitInLoop(condition, patience, 2ms);
}

bool waitForEvents(const std::function<bool()> &condition, Duration patience)
{
    return waitInLoop(condition, patience, std::nullopt);
}

void processPendingEvents()
{
    QCoreApplication::processEvents();
    runPostedWork();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ScopedLanguage::ScopedLanguage(const QString &code) : m_found(interfaceLanguage().value())
{
    interfaceLanguage() = code;
}

ScopedLanguage::~ScopedLanguage()
{
    interfaceLanguage() = m_found;
}

QByteArray outputOf(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // -1 sets no time limit. A program that cannot start makes waitForFinished() return false, and
    // so throws too.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(program.toStdString() + " failed: " + process.readAllStandardError().toStdString());
    return process.readAllStandardOutput();
}

void PrintTo(const QString &text, std::ostream *stream)
{
    *stream << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray &bytes, std::ostream *stream)
{
    *stream << testing::PrintToString(bytes.toStdString());
}
