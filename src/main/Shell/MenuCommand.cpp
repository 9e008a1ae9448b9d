/*
 * Turns a list of commands into the entries of a Qt menu, and ties each entry's title and
 * visibility to values that may change while the menu exists.
 */
#include "Shell/MenuCommand.h"

#include "Core/Observation.h"

#include <QMenu>

namespace {

template <class T, class Setter> void bind(QAction *action, const ui::Bound<T> &value, Setter setter)
{
    const Subscription changes = watch([value] { return value(); }, std::bind_front(setter, action));
    // The handler is empty because only its capture matters: the connection holds the
    // subscription, so the updates last until the action is destroyed.
    QObject::connect(action, &QObject::destroyed, [changes] {});
}

} // namespace

void populate(QMenu &menu, const ui::Text &title, const QList<MenuCommand> &commands)
{
    bind(menu.menuAction(), title, &QAction::setText);
    for (const MenuCommand &command : commands) {
        if (!command.action) {
            menu.addSeparator();
            continue;
        }
        QAction *action = menu.addAction(QString(), command.keys, &menu, command.action);
        // So that the keys also work from the teleprompter.
        action->setShortcutContext(Qt::ApplicationShortcut);
        bind(action, command.title, &QAction::setText);
        bind(action, command.visible, &QAction::setVisible);
    }
}
