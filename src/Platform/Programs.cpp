#include "Platform/Programs.h"

#include "Platform/Process.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <csignal>
#include <unistd.h>

namespace {

void configure(QProcess &process, const QString &program, const QStringList &arguments)
{
    process.setProcessEnvironment(userEnvironment());
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
}

} // namespace

bool launchProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    configure(process, program, arguments);
    return process.startDetached();
}

std::optional<QByteArray> runProgram(const QString &program, const QStringList &arguments, const ProgramLimits &limits)
{
    constexpr int pollMilliseconds = 50;
    QProcess process;
    configure(process, program, arguments);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setChildProcessModifier([] { ::setsid(); });
    process.start();
    if (!process.waitForStarted())
        return std::nullopt;

    const auto group = static_cast<pid_t>(process.processId());
    const QDeadlineTimer deadline(limits.time);
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired() || limits.stop.stop_requested() || process.bytesAvailable() > limits.outputBytes) {
            ::kill(-group, SIGKILL);
            process.waitForFinished();
            return std::nullopt;
        }
        process.waitForFinished(pollMilliseconds);
    }
    const bool succeeded = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!succeeded || process.bytesAvailable() > limits.outputBytes)
        return std::nullopt;
    return process.readAll();
}
