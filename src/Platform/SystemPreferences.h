#pragma once

#include <QKeySequence>
#include <QProperty>
#include <QStringList>

/// The user's languages, best first, as tags such as "zh-CN". Never empty.
QStringList preferredLanguages();

/// Whether the desktop asks for dark windows. It follows the desktop; tests may set it.
QProperty<bool> &systemPrefersDark();

/// Whether the desktop asks for as little animation as possible.
bool systemReducesMotion();

/// A shortcut as it is written in texts: "Ctrl+Alt+G".
QString shortcutText(const QKeySequence &keys);
