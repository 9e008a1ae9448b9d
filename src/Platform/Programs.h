#pragma once

#include <QByteArray>
#include <QStringList>

#include <chrono>
#include <optional>
#include <stop_token>

// Other programs. None is given to a shell, and each gets the user's environment rather than ours.

/// Starts a program that lives on by itself.
bool launchProgram(const QString &program, const QStringList &arguments);

struct ProgramLimits {
    std::chrono::milliseconds time{20'000};
    qint64 outputBytes = 32 << 20;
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
