#include "Platform/Process.h"

#include "Core/MainThread.h"
#include "Core/TaskSlot.h"
#include "Core/Worker.h"
#include "Platform/Settings.h"

#include <QCoreApplication>

#include <unistd.h>

namespace {

/// What the variables that we change held before.
QMap<QString, std::optional<QString>> &originalVariables()
{
    static QMap<QString, std::optional<QString>> variables;
    return variables;
}

void setOwnVariable(const char *name, const char *value)
{
    originalVariables().insert(QString::fromLatin1(name),
        qEnvironmentVariableIsSet(name) ? std::optional(qEnvironmentVariable(name)) : std::nullopt);
    qputenv(name, value);
}

struct ExitWatch {
    ~ExitWatch()
    {
        if (const auto run = lastRites.lock()) {
            (*run)();
            finishProcess();
            std::_Exit(EXIT_FAILURE);
        }
    }

    std::weak_ptr<std::function<void()>> lastRites;
};

/// The main thread's. exit() destroys its thread's own objects first, so everything else is still alive then.
ExitWatch &exitWatch()
{
    thread_local ExitWatch watch;
    return watch;
}

/// Sharing contexts that we never create makes Qt complain at every start.
void silenceOpenGLWarning()
{
    static const QtMessageHandler standard =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (!message.contains(u"neither GLX nor EGL are enabled"))
                standard(type, context, message);
        });
}

} // namespace

#if __has_feature(address_sanitizer)
/// Qt WebEngine 6.4 deletes an object of its own through a base without a virtual destructor.
extern "C" const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif

void prepareProcess()
{
    // A thread's own object is made where it is first used, under the lock that a library loading on another thread
    // holds until it has loaded: made first thing, the main thread does not wait for a plug-in as the window is built.
    exitWatch();
    QCoreApplication::setApplicationName(u"Quorvanta"_s);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    setOwnVariable("QT_QUICK_BACKEND", "software");
    setOwnVariable("QT_XCB_GL_INTEGRATION", "none");
    silenceOpenGLWarning();
    // Without it, screen readers find the web engine's pages empty.
    setOwnVariable("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    // The web engine refuses to run its sandbox as root.
    if (::geteuid() == 0)
        setOwnVariable("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Wayland lets no window place itself or stay on top, which the teleprompter must.
    if (!qEnvironmentVariableIsEmpty("DISPLAY") && qgetenv("QT_QPA_PLATFORM") != "offscreen")
        setOwnVariable("QT_QPA_PLATFORM", "xcb");
}

QProcessEnvironment userEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : std::as_const(originalVariables()).asKeyValueRange()) {
        if (value)
            environment.insert(name, *value);
        else
            environment.remove(name);
    }
    return environment;
}

void finishProcess()
{
    cancelSpawnedTasks();
    waitForWorkers();
    runPostedWork();
    settings().flush();
}

Subscription onAbruptExit(std::function<void()> lastRites)
{
    const auto kept = std::make_shared<std::function<void()>>(std::move(lastRites));
    exitWatch().lastRites = kept;
    return Subscription(kept);
}
