#pragma once

#include <QProperty>
#include <QString>

/// Light or dark, for every window at once.
namespace DesktopAppearance {

/// Gives the application its font, palette and style. The first view shown does it if nobody has yet.
void install();

/// The stored theme. The shell applies it, at launch and after each change.
QProperty<QString> &setting();

/// Takes the stored theme: "light", "dark", or anything else to follow the system.
void apply(const QString &theme);

/// A binding that reads this follows the appearance. Every widget is repainted when it changes.
bool isDark();

} // namespace DesktopAppearance
