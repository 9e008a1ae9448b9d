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

/// Runs a helper program and gives its output; none if it is missing, fails or passes a limit, in which case it is
/// killed with all that it started. It blocks, so call it on a worker.
std::optional<QByteArray> runProgram(
    const QString &program, const QStringList &arguments, const ProgramLimits &limits = {});
