#include "support/Testing.h"

#include "Core/MainThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTimer>

bool waitUntil(const std::function<bool()> &condition, Duration patience)
{
    const QDeadlineTimer deadline(patience);
    // Wakes the loop for conditions that no event announces.
    QTimer pulse;
    pulse.start(2ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

bool waitForEvents(const std::function<bool()> &condition, Duration patience)
{
    bool hasExpired = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.callOnTimeout([&] { hasExpired = true; });
    deadline.start(patience);
    while (!condition()) {
        if (hasExpired)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void processPendingEvents()
{
    QCoreApplication::processEvents();
    runPostedWork();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QByteArray outputOf(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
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
