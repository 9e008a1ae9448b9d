#pragma once

#include "Core/Observation.h"

#include <QByteArray>
#include <QStringList>

#include <chrono>
#include <optional>
#include <stop_token>

/// Sets what must be set before the QApplication exists, for the web engine to work as a late plug-in.
void prepareProcess();

/// Ends all background work and saves the settings. Call it last, while the QApplication still exists.
void finishProcess();

/// Qt calls exit() when the display goes away, as it may at log-out before any signal comes. Until the subscription
/// ends, `lastRites` and finishProcess() then still run. They cannot use the event loop. Main thread only.
Subscription onAbruptExit(std::function<void()> lastRites);

/// Starts a program that lives on by itself, without a shell and without the variables of prepareProcess().
bool launchProgram(const QString &program, const QStringList &arguments);

struct ProgramLimits {
    std::chrono::milliseconds time{20'000};
    qint64 outputBytes = 32 << 20;
    std::stop_token stop;
};

/// Runs a helper program without a shell and gives its output; none if it is missing, fails or passes a limit, in which
/// case it is killed with all that it started. It blocks, so call it on a worker.
std::optional<QByteArray> runProgram(
    const QString &program, const QStringList &arguments, const ProgramLimits &limits = {});
