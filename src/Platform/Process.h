#pragma once

#include "Core/Observation.h"

#include <QProcessEnvironment>

// The beginning and the end of our own process.

/// Sets what must be set before the QApplication exists, for the web engine to work as a late plug-in.
void prepareProcess();

/// The environment as the user gave it to us, without what prepareProcess() changed.
QProcessEnvironment userEnvironment();

/// Ends all background work and saves the settings. Call it last, while the QApplication still exists.
void finishProcess();

/// Qt calls exit() when the display goes away, as it may at log-out before any signal comes. Until the subscription
/// ends, `lastRites` and finishProcess() then still run. They cannot use the event loop. Main thread only.
Subscription onAbruptExit(std::function<void()> lastRites);
