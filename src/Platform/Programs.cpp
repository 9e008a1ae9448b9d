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

ProgramEnd runHelperProgram(const QString &program, const QStringList &arguments, const ProgramLimits &limits)
{
    constexpr int pollMilliseconds = 50;
    QProcess process;
    configure(process, program, arguments);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setChildProcessModifier([] { ::setsid(); });
    process.start();
    if (!process.waitForStarted())
        return {};

    const auto group = static_cast<pid_t>(process.processId());
    const QDeadlineTimer deadline(limits.time);
    while (process.state() != QProcess::NotRunning) {
        const bool late = deadline.hasExpired();
        const bool wordy = process.bytesAvailable() > limits.outputBytes;
        if (late || wordy || limits.stop.stop_requested()) {
            ::kill(-group, SIGKILL);
            process.waitForFinished();
            return {.passedTimeLimit = late, .passedOutputLimit = wordy};
        }
        process.waitForFinished(pollMilliseconds);
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return {};
    if (process.bytesAvailable() > limits.outputBytes)
        return {.exitCode = process.exitCode(), .passedOutputLimit = true};
    ProgramEnd end{.exitCode = process.exitCode()};
    if (end.exitCode == 0)
        end.output = process.readAll();
    return end;
}

std::optional<QByteArray> runProgram(const QString &program, const QStringList &arguments, const ProgramLimits &limits)
{
    return runHelperProgram(program, arguments, limits).output;
}
