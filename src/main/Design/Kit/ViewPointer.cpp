/*
 * Gives a View its mouse, hover, drag and drop behaviour through interceptors on the Element. An
 * interceptor returns true for an event it has used up and false for one that others may still
 * handle. `onClick()` makes the element a button, and its pressed state is shared:
 * `handleButtonEvent()` sets it, and `repeatsWhileHeld()` reads it to keep repeating and clears it
 * to suppress the final click. `onDrag()` and `onHover()` keep their own state inside their
 * callbacks.
 */
#include "Design/Engine/Element.h"
#include "Design/Engine/InputMethod.h"

#include "Design/Engine/Presentation.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QTimer>

namespace ui {
namespace {

/// The event as one of the left button, if it is of one of these types.
const QMouseEvent *leftButton(const QEvent &event, std::initializer_list<QEvent::Type> types)
{
    // The type is checked before the cast, which is valid only for mouse events. Mouse moves would
    // not pass even if listed, since Qt reports no button for them.
    if (std::ranges::find(types, event.type()) == types.end())
        return nullptr;
    const auto *mouse = static_cast<const QMouseEvent *>(&event);
    return mouse->button() == Qt::LeftButton ? mouse : nullptr;
}

bool activatesButton(const QEvent &event)
{
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto &key = static_cast<const QKeyEvent &>(event);
    // The keypad flag is ignored, or Enter on the keypad would not count as plain. Shift+Return is
    // not plain and does nothing here.
    const bool isPlain = (key.modifiers() & ~Qt::KeypadModifier) == 0;
    return isPlain && (key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}

bool handleButtonEvent(Element &button, QEvent &event)
{
    const auto isInside = [&](const QMouseEvent *mouse) {
        return button.surfaceRect().contains(mouse->position().toPoint());
    };
    bool clicked = false;
    // Qt sends the second press of a quick pair as a double click, so it has to count as a press
    // or every other fast click would be lost.
    if (const auto *press = leftButton(event, {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick})) {
        // The field keeps the focus, so nothing else would put a half-composed word into what the button acts on.
        endComposition();
        // A disabled button swallows the press too, or the card around it would be clicked.
        button.setPressed(button.isEnabled() && isInside(press));
        return isInside(press);
    }
    // A release counts only after a press on this button, and clicks only if the pointer is still
    // inside: pressing, sliding off and letting go does nothing. The state is cleared first, so
    // the action already finds the button released.
    if (const auto *release = leftButton(event, {QEvent::MouseButtonRelease}); release && button.isPressed()) {
        button.setPressed(false);
        clicked = isInside(release);
    } else if (activatesButton(event) && button.hasFocus()) {
        // Repeats of a held key are used up without clicking, so holding Return clicks once.
        clicked = !static_cast<QKeyEvent &>(event).isAutoRepeat();
    } else {
        return false;
    }
    if (clicked && button.isEnabled())
        Action{button.semantics().click}();
    return true;
}

QList<QUrl> droppedFiles(const QEvent &event)
{
    // Enter, move and drop events all derive from QDropEvent, but a leave event does not, so it
    // must never be passed in.
    QList<QUrl> urls = static_cast<const QDropEvent &>(event).mimeData()->urls();
    urls.removeIf([](const QUrl &url) { return !url.isLocalFile(); });
    return urls;
}

} // namespace

View View::onClick(Action action) const
{
    // An empty action becomes one that does nothing, so the stored click is never null. The check
    // below relies on that.
    return with([action = action ? std::move(action) : [] {}](Element &button) {
        // An earlier click means the button is already set up: `onClick(a).onClick(b)` runs only
        // b, with one interceptor.
        if (std::exchange(button.semantics().click, action))
            return;
        if (button.semantics().role == Role::Group || button.semantics().role == Role::Text)
            button.semantics().role = Role::Button;
        button.makeHoverScope();
        // Not by click: pressing a button leaves the caret in the field being typed in.
        button.setFocusPolicy(Qt::TabFocus);
        button.setCursor(Qt::PointingHandCursor);
        button.intercept([&button](QEvent &event) { return handleButtonEvent(button, event); });
    });
}

View View::repeatsWhileHeld() const
{
    static constexpr auto firstDelay = 400ms;
    static constexpr auto repeatInterval = 45ms;
    return with([](Element &button) {
        auto *timer = new QTimer(&button);
        QObject::connect(timer, &QTimer::timeout, &button, [&button, timer] {
            // Nothing else stops the timer; it ends at the first tick that finds the button
            // released or hidden. Held for a second, the button clicks at about 400, 445, 490 ms
            // and so on.
            if (!button.isPressed() || !button.isVisible()) {
                timer->stop();
                return;
            }
            timer->setInterval(repeatInterval);
            Action{button.semantics().click}();
        });
        button.intercept([&button, timer](QEvent &event) {
            if (leftButton(event, {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}))
                timer->start(firstDelay);
            else if (leftButton(event, {QEvent::MouseButtonRelease}) && timer->intervalAsDuration() == repeatInterval)
                button.setPressed(false); // Letting go is not one more click.
            return false;
        });
    });
}

View View::onDoubleClick(Action action) const
{
    return with([=](Element &element) {
        element.intercept([&element, action](QEvent &event) {
            if (!leftButton(event, {QEvent::MouseButtonDblClick}) || !element.isEnabled())
                return false;
            Action{action}();
            return true;
        });
    });
}

View View::onHover(std::function<void(bool)> handler) const
{
    return with([=](Element &element) {
        element.intercept([&element, handler, wasHovered = false](QEvent &) mutable {
            // Any event prompts a look at the hover state, but the handler runs only when it
            // differs from the last one seen.
            if (std::exchange(wasHovered, element.isHovered()) != element.isHovered())
                handler(element.isHovered());
            return false;
        });
    });
}

View View::readHover(State<bool> hovered) const
{
    return onHover([hovered](bool now) { hovered.set(now); });
}

View View::hoverScope() const
{
    return with([](Element &element) { element.makeHoverScope(); });
}

View View::onDrag(std::function<void(const Drag &)> handler) const
{
    return with([=](Element &element) {
        // `start` is the global position of the press, and empty when no drag is under way. Global
        // positions keep the distance right even if the element moves with the pointer: pressed at
        // (100, 50) and now at (130, 45) gives (30, -5).
        element.intercept([&element, handler, start = std::optional<QPointF>()](QEvent &event) mutable {
            Drag::Phase phase = Drag::Phase::Moved;
            // Only the beginning asks whether the element is enabled, so a drag that has begun
            // still reaches Ended if the element is disabled meanwhile.
            if (leftButton(event, {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) && element.isEnabled())
                phase = Drag::Phase::Began;
            else if (start && leftButton(event, {QEvent::MouseButtonRelease}))
                phase = Drag::Phase::Ended;
            else if (!start || event.type() != QEvent::MouseMove)
                return false;

            const auto &mouse = static_cast<const QMouseEvent &>(event);
            const QPointF origin = phase == Drag::Phase::Began ? mouse.globalPosition() : *start;
            start = phase == Drag::Phase::Ended ? std::nullopt : std::optional(origin);
            handler({phase, mouse.position(), mouse.globalPosition() - origin, element.size()});
            return true;
        });
    });
}

View View::onDrop(std::function<void(const QList<QUrl> &)> handler, Binding<bool> targeted) const
{
    return with([=](Element &element) {
        element.setAcceptDrops(true);
        element.intercept([handler, targeted](QEvent &event) {
            const QEvent::Type type = event.type();
            if (type == QEvent::DragLeave)
                targeted.set(false);
            const bool carries = type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
            if (!carries || droppedFiles(event).isEmpty())
                return false;
            // Never a move, after which the source would delete the files.
            static_cast<QDropEvent &>(event).setDropAction(Qt::CopyAction);
            // True while files hover and false on the drop, set before the handler runs.
            targeted.set(type != QEvent::Drop);
            if (type == QEvent::Drop)
                handler(droppedFiles(event));
            return true;
        });
    });
}

View View::ignoresPointer() const
{
    // Qt applies this to the children as well, so the whole view lets the mouse through to what
    // lies behind.
    return with([](Element &element) { element.setAttribute(Qt::WA_TransparentForMouseEvents); });
}

View View::cursor(Qt::CursorShape shape) const
{
    return with([=](Element &element) { element.setCursor(shape); });
}

View View::help(Text tooltip) const
{
    return with([=](Element &element) {
        element.bind(tooltip, [&element](const QString &now) { element.semantics().help = now; });
        element.intercept([&element](QEvent &event) {
            const QString &help = element.semantics().help;
            if (event.type() != QEvent::ToolTip || help.isEmpty())
                return false;
            showTooltip(element, static_cast<QHelpEvent &>(event).globalPos(), help);
            return true;
        });
    });
}

} // namespace ui
