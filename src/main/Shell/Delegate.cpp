#include "Shell/Delegate.h"

#include <QApplication>

int Delegate::run()
{
    m_desktopApp.launch();
    const int status = QApplication::exec();

    // Every way of quitting ends the event loop, so this is the one place where the application shuts down.
    QEventLoop loop;
    TaskSlot shutdown;
    shutdown.start([&]() -> Task<> {
        co_await attempt(m_desktopApp.shutdown());
        loop.quit();
    });
    if (shutdown.isRunning())
        loop.exec();
    return status;
}
