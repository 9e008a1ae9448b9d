#pragma once

#include <QByteArray>
#include <QStringList>

#include <chrono>
#include <optional>
#include <stop_token>
#include <sys/resource.h>

// Other programs. None is given to a shell, and each gets the user's environment rather than ours.

/// What a helper program may take of memory: a PDF page drawn at the viewer's largest size takes about a tenth of it.
inline constexpr qint64 helperMemoryBytes = qint64(1) << 30;

/// Holds this process, and what it starts from now on, to `bytes` of memory, beyond which allocations fail. Safe
/// between fork and exec. Header-only, for the helpers, which link none of our libraries.
inline void limitMemory(qint64 bytes)
{
    const rlimit memory{rlim_t(bytes), rlim_t(bytes)};
    ::setrlimit(RLIMIT_DATA, &memory);
}

/// Starts a program that lives on by itself.
bool launchProgram(const QString &program, const QStringList &arguments);

struct ProgramLimits {
    std::chrono::milliseconds time{20'000};
    qint64 memoryBytes = helperMemoryBytes;
    qint64 outputBytes = 32 << 20;
    /// Whether it runs without a network, where it can reach no address, this machine's own included. Where the
    /// system allows no namespace of its own to an ordinary user, it runs as it is.
    bool offline = false;
    std::stop_token stop;
};

/// How a helper program ended.
struct ProgramEnd {
    /// What it wrote, if it exited with 0 within the limits.
    std::optional<QByteArray> output;
    /// For a program that exited by itself; -1 for one that is missing, crashed or was killed.
    int exitCode = -1;
    bool passedTimeLimit = false;
    bool passedOutputLimit = false;
};

/// Runs a helper program. One that passes a limit is killed with all that it started. It blocks, so call it on a
/// worker.
ProgramEnd runHelperProgram(const QString &program, const QStringList &arguments, const ProgramLimits &limits = {});

/// The output of a helper program; none if it is missing, fails or passes a limit.
std::optional<QByteArray> runProgram(
    const QString &program, const QStringList &arguments, const ProgramLimits &limits = {});
