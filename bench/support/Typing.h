#pragma once

#include <chrono>

/// Sends one key to the focused widget and gives the time until the views have caught up with it.
double millisecondsToEchoKey();

/// Runs the event loop for a while, as frames pass.
void passTime(std::chrono::milliseconds length);
