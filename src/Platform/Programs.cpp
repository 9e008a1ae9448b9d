/*
 * Starts other programs, either detached or as helpers whose time, memory, output and network are
 * limited. Both ways share `configure`, which restores the user's environment and gives the
 * program an empty input. A helper sets its own limits between fork and exec, while the calling
 * thread polls it and kills its process group when a limit is passed or a stop is requested.
 */
#include "Platform/Programs.h"

#include "Platform/Process.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace {

/// Safe between fork and exec, as all that follows.
void writeSmallFile(const char *path, std::string_view text)
{
    const int file = ::open(path, O_WRONLY | O_CLOEXEC);
    if (file < 0)
        return;
    [[maybe_unused]] const ssize_t written = ::write(file, text.data(), text.size());
    ::close(file);
}

/// Maps the one `id` of a new user namespace onto itself.
void mapOntoItself(const char *path, unsigned id)
{
    // The longest line takes 24 characters: two ids of ten digits, a space and the ending. Id 1000
    // gives `1000 1000 1`.
    char line[48];
    char *end = std::to_chars(line, line + 20, id).ptr;
    *end++ = ' ';
    end = std::to_chars(end, end + 20, id).ptr;
    constexpr std::string_view count = " 1\n";
    end = std::copy(count.begin(), count.end(), end);
    writeSmallFile(path, {line, size_t(end - line)});
}

/// Takes this process into a network of its own, which has only a loopback that is down, as the user that it was.
void leaveNetwork()
{
    // Read before unsharing, since in the new namespace the ids show as the overflow id until they
    // are mapped.
    const uid_t user = ::getuid();
    const gid_t group = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
        return;
    // Without this, the kernel refuses an ordinary user's write to gid_map.
    writeSmallFile("/proc/self/setgroups", "deny");
    mapOntoItself("/proc/self/uid_map", user);
    mapOntoItself("/proc/self/gid_map", group);
}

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
    // The new session makes the child the leader of a process group numbered like itself, which is
    // what the kill below relies on.
    process.setChildProcessModifier([memoryBytes = limits.memoryBytes, offline = limits.offline] {
        ::setsid();
        limitMemory(memoryBytes);
        if (offline)
            leaveNetwork();
    });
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
            // Reaps the killed child, so that the QProcess is not destroyed while it still runs.
            process.waitForFinished();
            return {.passedTimeLimit = late, .passedOutputLimit = wordy};
        }
        // Also takes in pending output, and returns early once the program ends.
        process.waitForFinished(pollMilliseconds);
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return {};
    // Catches output that came between the last check and the exit.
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
