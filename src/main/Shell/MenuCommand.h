#pragma once

#include "Design/Kit/Bound.h"

#include <QKeySequence>

class QMenu;

/// An entry of the menu bar or the tray's menu. One without an action is a separator.
struct MenuCommand {
    ui::Text title{};
    ui::Action action{};
    QKeySequence keys{};
    ui::Flag visible = true;
};

/// Fills a menu. Its titles follow the language from then on.
void populate(QMenu &menu, const ui::Text &title, const QList<MenuCommand> &commands);
