#pragma once

#include <QString>

/// The time from a key press in the focused control until the window has caught up with it and painted.
double millisecondsToEchoKey(int key, const QString &typed);
