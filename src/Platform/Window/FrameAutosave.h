#pragma once

#include <QString>

class QWidget;

/// Gives a window that is not shown yet the frame stored under `name`, or else centres it, and stores its frame
/// whenever that changes. A frame from a screen that has gone is brought back into sight.
void autosaveFrame(QWidget &window, const QString &name);
