#include "Shell/Delegate.h"

#include "Platform/Process.h"
#include "Platform/SingleInstance.h"

#include <QApplication>

int Delegate::run(SingleInstance &instance)
{
    m_workspace.startObservingSession();
    DesktopApp &desktopApp = m_desktopApp.emplace(m_workspace);
    const Subscription reopening = instance.relaunched.connect([&desktopApp] { desktopApp.showMain(); });
    const Subscription displayLoss = onAbruptExit([this] { m_workspace.stop(true); });
    desktopApp.launch();
    const int status = QApplication::exec();

    // Quit, a signal and the session manager all end the event loop, so this is the one place that shuts down.
    instance.stopListening();
    QEventLoop loop;
    TaskSlot shutdown;
    shutdown.start([&]() -> Task<> {
        co_await attempt(desktopApp.shutdown());
        loop.quit();
    });
    if (shutdown.isRunning())
        loop.exec();
    return status;
}
