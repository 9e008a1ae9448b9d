#pragma once

#include "Shell/MenuCommand.h"

class DesktopApp;

/// The Window menu's keys for the teleprompter, which stand in when the global hot key is refused.
inline constexpr QKeyCombination teleprompterMenuKeys = Qt::CTRL | Qt::Key_2;

QWidget *makeMenuBar(DesktopApp &controller);
QList<MenuCommand> statusCommands(DesktopApp &controller);
