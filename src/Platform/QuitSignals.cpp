#include "Platform/QuitSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/eventfd.h>

namespace {

/// A handler may do next to nothing, so it only wakes the event loop through this.
int wakeUp = -1;

void handle(int)
{
    const int interrupted = errno;
    ::eventfd_write(wakeUp, 1);
    errno = interrupted;
}

} // namespace

void quitOnSignals()
{
    wakeUp = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    auto *notifier = new QSocketNotifier(wakeUp, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, [notifier] {
        // A log-out may send several, and none of them may cut the shutdown short.
        notifier->setEnabled(false);
        QCoreApplication::exit();
    });

    struct sigaction action = {};
    action.sa_handler = handle;
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}
