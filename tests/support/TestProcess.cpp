#include "support/TestProcess.h"

#include "Core/Phrase.h"
#include "Platform/Process.h"
#include "Platform/Settings.h"

#include <QDir>

namespace {

/// Each variable that places a profile, with its folder in the profile.
const std::pair<const char *, QLatin1String> profileFolders[] = {
    {"XDG_CONFIG_HOME", QLatin1String("/config")},
    {"XDG_DATA_HOME", QLatin1String("/data")},
    {"XDG_CACHE_HOME", QLatin1String("/cache")},
};

void useProfile(const QString &root)
{
    for (const auto &[name, folder] : profileFolders)
        qputenv(name, QFile::encodeName(root + folder));
}

} // namespace

// The sanitizers look for these names.
extern "C" const char *__lsan_default_suppressions()
{
    // Qt PDF 6.4 keeps a page that has no text, and a little for each document; the web engine, for each page; the
    // streaming library that the media decoders load keeps its start-up state now and then.
    return "leak:libfontconfig\nleak:libdbus-1\nleak:libglib-2.0\nleak:libgobject-2.0\nleak:libgstreamer\nleak:"
           "libQt6Pdf\nleak:libQt6WebEngineCore\nleak:libsrt-gnutls\n";
}

extern "C" const char *__lsan_default_options()
{
    return "print_suppressions=0";
}

extern "C" const char *__ubsan_default_options()
{
    return "print_stacktrace=1";
}

TestProcess::TestProcess(int &argc, char *argv[])
{
    if (!isOnTestDesktop()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
        qputenv("PULSE_SERVER", "unix:/nonexistent");
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_home.path()));
    }
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    qunsetenv("QUORVANTA_PROFILE");
    useProfile(m_home.path());
    prepareProcess();
    m_application = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

TestProcess::~TestProcess()
{
    finishProcess();
}

TestProfile::TestProfile()
{
    for (const auto &variable : profileFolders) {
        const char *name = variable.first;
        m_outer.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    }
    useProfile(m_root.path());
    settings().reload();
    if (!isOnTestDesktop())
        m_secrets.emplace();
}

TestProfile::~TestProfile()
{
    finishProcess();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // What reads them later must not make the folder again: the font database, for one, first loads the fonts as the
    // application ends, and then writes their cache there.
    for (const auto &[name, value] : m_outer) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
}

bool isOnTestDesktop()
{
    return qEnvironmentVariableIsSet("QUORVANTA_TEST_DESKTOP");
}

QString testFile(const QString &relativePath)
{
    return QDir(QStringLiteral(TESTS_FOLDER)).filePath(relativePath);
}

QString builtProgram(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}
