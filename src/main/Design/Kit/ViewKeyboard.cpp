/*
 * Gives a View its keyboard behaviour: each modifier hands `with()` a step that hooks an Element's
 * events. `shortcut()` acts on key presses that get as far as the window, while `onKey()` sees
 * those that reach the element itself. `focused()` runs in two directions: a Watcher moves the
 * focus when the binding changes, and the application's `focusChanged` signal writes the real
 * focus back into the binding. `autofocus()` shares the same `takeFocus()`, but runs it only when
 * the element is shown.
 */
#include "Design/Engine/Focus.h"
#include "Design/Engine/Overlay.h"

#include <QApplication>
#include <QKeyEvent>

namespace ui {
namespace {

/// Waits at an element's window for a key that no focused widget has used. A `QShortcut` would come before them,
/// taking Return from an editor, and would still fire behind a sheet.
class Shortcut final : public QObject {
public:
    Shortcut(Element &owner, const QKeySequence &keys, Action action)
        : QObject(&owner), m_owner(owner), m_keys(keys), m_action(std::move(action))
    {
        // The window is looked up at each Show, since the element may have been moved to another
        // one. Qt keeps a filter that is installed twice on one object only once.
        owner.intercept([this](QEvent &event) {
            if (event.type() == QEvent::Show)
                m_owner.window()->installEventFilter(this);
            return false;
        });
    }

private:
    bool eventFilter(QObject *window, QEvent *event) override
    {
        // The filter stays on a window the element has left, so keys from there are dropped here.
        if (event->type() != QEvent::KeyPress || window != m_owner.window()
            || !matches(*static_cast<QKeyEvent *>(event)))
            return false;
        if (!m_owner.isVisible() || !m_owner.isEnabled() || !Overlay::frontOf(*m_owner.window()).isAncestorOf(&m_owner))
            return false;
        // A key held down acts once: a bare key is pressed, not typed.
        const auto &key = *static_cast<QKeyEvent *>(event);
        if (key.isAutoRepeat() && key.modifiers() == Qt::NoModifier)
            return true;
        // The click action is looked up at the press, so an `onClick()` applied after `shortcut()`
        // is found too. The local copy keeps the function alive while it runs.
        if (const Action action = m_action ? m_action : m_owner.semantics().click)
            action();
        return true;
    }

    bool matches(const QKeyEvent &event) const
    {
        // Keypad Enter counts as Return and the keypad flag is dropped, so Ctrl+Enter there
        // matches Ctrl+Return. The sequence must be a single chord written with Key_Return.
        const auto key = event.key() == Qt::Key_Enter ? Qt::Key_Return : static_cast<Qt::Key>(event.key());
        return m_keys == QKeySequence(QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, key));
    }

    Element &m_owner;
    QKeySequence m_keys;
    Action m_action;
};

bool holdsFocus(const Element &element)
{
    return element.isAncestorOf(element.window()->focusWidget());
}

// Prefers the first stop that takes text: with a button before a field, the field gets the focus.
// Focus already inside the element stays where it is.
void takeFocus(Element &element)
{
    const QList<QWidget *> stops = tabStops(element);
    const auto field = std::ranges::find_if(stops, takesText);
    if (!stops.isEmpty() && !holdsFocus(element) && Overlay::frontOf(*element.window()).isAncestorOf(&element))
        (field != stops.end() ? *field : stops.first())->setFocus();
}

void giveUpFocus(Element &element)
{
    Element *root = &element;
    while (root->parentElement())
        root = root->parentElement();
    if (holdsFocus(element))
        root->setFocus();
}

} // namespace

View View::shortcut(QKeySequence keys) const
{
    return shortcut(keys, {});
}

View View::shortcut(QKeySequence keys, Action action) const
{
    return with([=](Element &element) { new Shortcut(element, keys, action); });
}

View View::onKey(std::function<bool(const QKeyEvent &)> handler) const
{
    return with([=](Element &element) {
        element.intercept([&element, handler](QEvent &event) {
            return event.type() == QEvent::KeyPress && element.isEnabled() && handler(static_cast<QKeyEvent &>(event));
        });
    });
}

View View::focusable() const
{
    return with([](Element &element) { element.setFocusPolicy(Qt::StrongFocus); });
}

View View::focused(Binding<bool> focused) const
{
    return with([=](Element &element) {
        Watcher &apply = element.watch([&element, focused](Watcher &watcher) {
            bool wanted = false;
            watcher.track([&] { wanted = focused(); });
            if (element.isVisible())
                wanted ? takeFocus(element) : giveUpFocus(element);
        });
        apply.react();
        element.intercept([&apply, focused](QEvent &event) {
            // Scheduled only while the binding is true, so that showing an element nobody wants
            // focused takes no focus away.
            if ((event.type() == QEvent::Show || event.type() == QEvent::EnabledChange) && focused())
                apply.schedule();
            return false;
        });

        const auto changes = QObject::connect(
            qApp, &QApplication::focusChanged, [&element, focused, held = false](QWidget *, QWidget *to) mutable {
                // Another window or a menu only borrows the focus.
                if (!to || to->window() != element.window())
                    return;
                if (std::exchange(held, element.isAncestorOf(to)) != element.isAncestorOf(to))
                    focused.set(held);
            });
        // A shared pointer runs its deleter even for null, so dropping it disconnects. The
        // connection has no receiver that would end it, and its lambda refers to the element.
        element.keep(std::shared_ptr<void>(nullptr, [changes](void *) { QObject::disconnect(changes); }));
    });
}

View View::autofocus() const
{
    return with([](Element &element) {
        Watcher &watcher = element.watch([&element](Watcher &) { takeFocus(element); });
        element.intercept([&watcher](QEvent &event) {
            if (event.type() == QEvent::Show && !event.spontaneous())
                watcher.schedule();
            return false;
        });
    });
}

} // namespace ui
