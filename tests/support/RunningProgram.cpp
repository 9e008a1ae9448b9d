#include "support/RunningProgram.h"

#include "Core/Json.h"
#include "Domain/AuthSession.h"
#include "Platform/Folders.h"
#include "Platform/Programs.h"
#include "support/TestProcess.h"
#include "support/Testing.h"

#include <QDir>

RunningProgram::RunningProgram(const StandinFixture &service, bool signedIn, Places places)
{
    QString data = m_profile.filePath(u"data"_s);
    if (places == Places::separateProfile) {
        m_environment.insert(u"QUORVANTA_PROFILE"_s, profile());
    } else {
        for (const auto &[variable, folder] : {std::pair(u"XDG_CONFIG_HOME"_s, u"config"_s),
                 std::pair(u"XDG_DATA_HOME"_s, u"data"_s), std::pair(u"XDG_CACHE_HOME"_s, u"cache"_s)})
            m_environment.insert(variable, m_profile.filePath(folder));
        // The XDG data folder is made first, because the program's own folder lies one level below
        // it.
        QDir().mkpath(data);
        data += u"/Quorvanta"_s;
    }
    m_environment.insert(u"QUORVANTA_API_URL"_s, service.baseURL().toString());
    m_environment.insert(u"QUORVANTA_CA_FILE"_s, service.caFile());
    // The system libraries' own leaks would spoil the exit status; the tests that run in-process look for ours.
    m_environment.insert(u"ASAN_OPTIONS"_s, u"detect_leaks=0"_s);
    if (signedIn) {
        // The file closes at the end of this block, so the session is flushed to disk before the
        // program starts.
        QFile file(makePrivateFolder(data) + u"/session.json"_s);
        file.open(QIODevice::WriteOnly);
        file.write(json::encode(sessionOf(service.account), json::Keys::verbatim));
    }
    launch(process);
}

RunningProgram::~RunningProgram()
{
    process.kill();
    process.waitForFinished();
}

void RunningProgram::launch(QProcess &program) const
{
    program.setProcessEnvironment(m_environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(builtProgram(u"quorvanta"_s), {});
}

int RunningProgram::terminate()
{
    process.terminate();
    const bool hasEnded = waitUntil([this] { return process.state() == QProcess::NotRunning; });
    // An exit code means something after a normal exit alone, so death by the signal itself also
    // gives -1.
    return hasEnded && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString RunningProgram::mainWindow() const
{
    const QString id = QString::number(process.processId());
    // The anchored pattern leaves out windows with longer titles; of several matches the first
    // line is taken.
    return xdotool({"search", "--all", "--onlyvisible", "--pid", id, "--name", "^Quorvanta$"}).section(u'\n', 0, 0);
}

QString RunningProgram::awaitMainWindow() const
{
    QString window;
    if (!waitUntil([&] { return !(window = mainWindow()).isEmpty(); }))
        throw std::logic_error("The main window did not appear.");
    return window;
}

QString xdotool(const QStringList &arguments)
{
    return QString::fromUtf8(runProgram(u"xdotool"_s, arguments).value_or(QByteArray())).trimmed();
}
