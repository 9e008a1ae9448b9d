#pragma once

#include <QString>

class QWidget;

#include <chrono>

/// The time from a key press in the focused control until the window has caught up with it and painted.
double millisecondsToEchoKey(int key = Qt::Key_A, const QString &typed = QStringLiteral("a"));
/// The same for a key sent to `target`, whether or not its window has the keyboard.
double millisecondsToEchoKey(QWidget &target, int key = Qt::Key_A, const QString &typed = QStringLiteral("a"));

/// Runs the event loop for a while, as frames pass.
void passTime(std::chrono::milliseconds length);
