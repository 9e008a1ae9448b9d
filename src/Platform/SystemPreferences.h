#pragma once

#include <QKeySequence>
#include <QProperty>
#include <QStringList>

#include <thread>

/// The user's languages, best first, as tags such as "zh-CN". Never empty.
QStringList preferredLanguages();

/// Whether the desktop asks for dark windows. It follows the desktop; tests may set it.
QProperty<bool> &systemPrefersDark();

/// Whether the desktop asks for as little animation as possible.
bool systemReducesMotion();

/// A shortcut as it is written in texts: "Ctrl+Alt+G".
QString shortcutText(const QKeySequence &keys);

/// Connects to the session bus on a thread of its own, so that the first question on it, the appearance's as the window
/// is built, finds the connection made rather than waiting while it is. Call it once the application object exists, and
/// end the thread before that object goes.
std::jthread connectSessionBusAhead();
