#include "support/Testing.h"

#include "Core/MainThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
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

void processPendingEvents()
{
    QCoreApplication::processEvents();
    runPostedWork();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void PrintTo(const QString &text, std::ostream *stream)
{
    *stream << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray &bytes, std::ostream *stream)
{
    *stream << testing::PrintToString(bytes.toStdString());
}
