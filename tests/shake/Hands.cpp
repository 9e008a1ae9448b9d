/*
 * Turns random choices into mouse, keyboard, clipboard, drop and accessibility input for whatever
 * lies in front. turnTo must come first: it sets the front widget and the place name that the
 * other methods rely on. Each method then picks a target, writes a step to the journal and sends
 * the input, mostly through the window that the front widget belongs to. Any input may close or
 * destroy that widget, so pointers are held weakly and checked again after each event. A timer
 * runs beside all this and cancels a drag that has brought the steps to a halt.
 */
#include "shake/Hands.h"

#include "Design/Engine/Overlay.h"
#include "Design/Engine/ScrollArea.h"
#include "support/Testing.h"

#include <QAccessible>
#include <QClipboard>
#include <QDrag>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>

namespace {

constexpr int longestName = 28;
/// A control that leaves its screen or closes its sheet counts as used this much more, so that visits last.
constexpr int usesPerExit = 8;
/// Longer than any input takes, shorter than the watchdog's patience.
constexpr auto strandedAfter = 3s;

/// Without its numbers, so that a counter does not pass for ever new controls.
QString nameOf(QWidget &widget)
{
    static const QRegularExpression digits(u"\\d+"_s);
    const QString name = QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Name);
    return name.isEmpty() ? u"(unnamed)"_s : name.simplified().replace(digits, u"#"_s).left(longestName);
}

bool isControl(const QWidget &widget)
{
    // Either one of the application's own elements that declares a click, or any widget that Tab
    // can reach, which takes in Qt's stock controls.
    const auto *element = dynamic_cast<const ui::Element *>(&widget);
    return (element && element->semantics().click) || (widget.focusPolicy() & Qt::TabFocus) != 0;
}

QList<QWidget *> shownWithin(const QWidget &front)
{
    QList<QWidget *> widgets = front.findChildren<QWidget *>();
    widgets.removeIf([&](const QWidget *widget) {
        // Children with a window of their own are left out, because input is sent to the front's
        // window and its coordinates mean nothing in another.
        return !widget->isVisible() || widget->size().isEmpty() || widget->window() != front.window();
    });
    return widgets;
}

bool isChosenTab(const QWidget &widget)
{
    const auto *element = dynamic_cast<const ui::Element *>(&widget);
    return element && element->semantics().role == ui::Role::Tab && element->semantics().selected.value_or(false);
}

QPoint middleOf(const QWidget &widget)
{
    // Of a row 200 pixels high with only its top 40 in view, the middle of those 40 is hit, not a
    // point that is scrolled away. With nothing in view, the middle of the whole widget has to do.
    const QRect inSight = widget.visibleRegion().boundingRect();
    return widget.mapTo(widget.window(), (inSight.isEmpty() ? widget.rect() : inSight).center());
}

void readAloud(QAccessibleInterface &item, QList<QAccessibleInterface *> &pressable)
{
    // The answers are thrown away: what is tried here is the asking, which runs the code behind
    // each property.
    for (const QAccessible::Text text : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        item.text(text);
    item.rect();
    if (QAccessibleTextInterface *text = item.textInterface())
        text->text(0, text->characterCount());
    // Invisible items are read like the others but not offered for pressing. The collected
    // pointers are borrowed and serve only within the same call of useScreenReader.
    if (!item.state().invisible && item.actionInterface() && !item.actionInterface()->actionNames().isEmpty())
        pressable.append(&item);
    for (int index = 0; index < item.childCount(); ++index) {
        if (QAccessibleInterface *child = item.child(index))
            readAloud(*child, pressable);
    }
}

bool isDragging()
{
    // A QDrag is a child of its source, so a search below the windows and top-level widgets finds
    // it.
    const auto holdsDrag = [](const QObject *source) { return source->findChild<QDrag *>() != nullptr; };
    return std::ranges::any_of(QGuiApplication::allWindows(), holdsDrag)
        || std::ranges::any_of(QApplication::topLevelWidgets(), holdsDrag);
}

} // namespace

Hands::Hands(Dice &dice, Material &material, Journal &journal) : m_dice(dice), m_material(material), m_journal(journal)
{
    m_dragWatch.callOnTimeout([this] { endStrandedDrag(); });
    // With a look every second and a patience of three, a stranded drag ends roughly three to four
    // seconds after the last step.
    m_dragWatch.start(1s);
}

void Hands::turnTo(QWidget &window, const QString &place)
{
    QWidget *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    m_front = menu ? menu : &ui::Overlay::frontOf(window);
    const QString reached = m_front == &window ? place : place + u", sheets and popovers"_s;
    // Charges the control that led away since the last turn. Going from "chat" to "chat, sheets
    // and popovers" costs nothing, as the new name starts with the old one; the way back, or on to
    // "settings", adds the extra uses.
    if (&window == m_window && !reached.startsWith(m_place) && !m_lastUsed.isEmpty())
        m_uses[m_lastUsed] += usesPerExit;
    m_lastUsed.clear();
    m_window = &window;
    m_place = reached;
    // What a tab shows is a screen of its own, which the place alone does not tell.
    for (QWidget *tab : shownWithin(*m_front)) {
        if (isChosenTab(*tab))
            m_journal.reach(u"Tabs shown in "_s + m_place, nameOf(*tab));
    }
}

void Hands::useControl()
{
    if (auto *menu = qobject_cast<QMenu *>(m_front))
        return chooseFrom(*menu);
    QList<QWidget *> controls = shownWithin(*m_front);
    controls.removeIf([](const QWidget *widget) { return !isControl(*widget) || !widget->isEnabled(); });
    if (controls.isEmpty())
        return pressKey();

    // A control never used weighs 1, one used once 1/2, and one used once that also led away 1/10,
    // since its count is then 9. Uses are counted by name, so controls of the same name share
    // them.
    const QPointer control =
        m_dice.weighted(controls, [&](QWidget *widget) { return 1.0 / (1 + m_uses.value(nameOf(*widget))); });
    m_lastUsed = nameOf(*control);
    ++m_uses[m_lastUsed];
    m_journal.reach(u"Controls in "_s + m_place, m_lastUsed);
    m_journal.step(u"%1: use \"%2\""_s.arg(m_place, m_lastUsed));
    // Asked before the click, which may destroy the control.
    const bool isField = control->testAttribute(Qt::WA_InputMethodEnabled);
    ui::ScrollArea::bringIntoSight(*control);
    ui::settle();
    if (!control)
        return;
    // Taken only now, since scrolling and settling may have moved the control.
    const QPoint point = middleOf(*control);
    click(point, m_dice.oneIn(15) ? Qt::RightButton : Qt::LeftButton);
    if (isField)
        fillIn();
    else if (m_dice.oneIn(15))
        click(point);
}

void Hands::chooseFrom(QMenu &menu)
{
    QAction *action = m_dice.among(menu.actions());
    m_journal.reach(u"Menu commands"_s, action->text().section(u'\t', 0, 0));
    m_journal.step(u"choose \"%1\""_s.arg(action->text()));
    // An open menu is a window of its own, so a place within the menu is also the place within the
    // window.
    const QPoint point = menu.actionGeometry(action).center();
    QTest::mouseMove(window(), point);
    click(point);
}

void Hands::fillIn()
{
    // Selecting all first makes the new text replace the old; otherwise it is added at the cursor.
    if (m_dice.oneIn(2))
        press(Qt::CTRL | Qt::Key_A);
    m_dice.oneIn(5) ? paste() : type();
    if (m_dice.oneIn(2))
        press(Qt::Key_Return);
}

void Hands::clickAnywhere()
{
    const auto *bar = m_front->findChild<QMenuBar *>();
    const bool opensMenu = bar && m_dice.oneIn(4);
    // The entries of a menu bar are actions and not widgets, so somewhere() could only hit one by
    // chance within the whole bar.
    const QPoint point =
        opensMenu ? bar->mapTo(bar->window(), bar->actionGeometry(m_dice.among(bar->actions())).center()) : somewhere();
    const Qt::MouseButton button = m_dice.among({Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton});
    note(u"click button %1"_s.arg(button), point);
    if (m_dice.oneIn(5))
        QTest::mouseDClick(window(), button, {}, point);
    else
        click(point, button);
}

void Hands::hover()
{
    const QPoint point = somewhere();
    note(u"hover"_s, point);
    QTest::mouseMove(window(), point);
}

void Hands::drag(const std::function<void()> &meanwhile)
{
    QPoint point = somewhere();
    note(u"drag"_s, point);
    // The release must go to the window that got the press, even if the front has changed by then,
    // and is dropped if that window is gone.
    const QPointer held = window();
    QTest::mousePress(held, Qt::LeftButton, {}, point);
    for (int moves = m_dice.between(0, 3); moves > 0 && held; --moves) {
        point += m_dice.within({-200, -200, 400, 400});
        QTest::mouseMove(held, point);
        meanwhile();
    }
    // Runs once more after the moves, so even a drag without any move has something happen while
    // the button is down.
    meanwhile();
    if (held)
        QTest::mouseRelease(held, Qt::LeftButton, {}, point);
}

void Hands::scroll()
{
    const QPoint point = somewhere();
    // One step is 120 units, so the wheel turns by up to 15 notches, or 1800 units, either way.
    const QPoint turn(0, m_dice.between(-15, 15) * QWheelEvent::DefaultDeltasPerStep);
    const Qt::KeyboardModifier held = m_dice.oneIn(5) ? Qt::ControlModifier : Qt::NoModifier;
    note(u"scroll"_s, point);
    // Qt passes only the platform's own wheel events on to the parents.
    for (QPointer receiver = m_front->window()->childAt(point); receiver; receiver = receiver->parentWidget()) {
        // The event carries a position relative to its receiver, so it is worked out anew for each
        // parent.
        const QPoint onScreen = receiver->window()->mapToGlobal(point);
        QWheelEvent event(receiver->mapFromGlobal(onScreen), onScreen, {}, turn, {}, held, Qt::NoScrollPhase, false);
        // Stops at the first widget that accepts the event, as Qt's own passing on would. The
        // handler may also have deleted the receiver, and then there is no parent left to ask for.
        if ((QCoreApplication::sendEvent(receiver, &event) && event.isAccepted()) || !receiver)
            break;
    }
}

void Hands::pressKey()
{
    using namespace Qt;
    const QKeyCombination plain = m_dice.among(
        {Key_Tab, Key_Tab, Key_Backtab, Key_Escape, Key_Escape, Key_Return, Key_Space, Key_Up, Key_Down, Key_Left,
            Key_Right, Key_Home, Key_End, Key_PageUp, Key_PageDown, Key_Backspace, Key_Delete, Key_Menu, Key_A});
    const QKeyCombination command = CTRL
        | m_dice.among({Key_A, Key_C, Key_X, Key_Z, Key_F, Key_G, Key_N, Key_S, Key_T, Key_Return, Key_Plus, Key_Minus,
            Key_0, Key_1, Key_2, Key_Comma, Key_Backslash});
    // Repeating an entry raises its share: half of the choices are plain keys, a quarter commands
    // and a quarter plain keys with Shift.
    const QKeyCombination keys = m_dice.among({plain, plain, command, SHIFT | plain.key()});
    for (int times = m_dice.among({1, 1, 1, 5}); times > 0; --times)
        press(keys);
}

void Hands::type()
{
    const QString words = m_material.words();
    m_journal.step(u"type \"%1\""_s.arg(words.simplified().left(longestName)));
    const QPointer field = m_front ? m_front->window()->focusWidget() : nullptr;
    // Leaves an unfinished composition in the field, which the commit below then has to replace.
    // Handling the pending events may delete the field, hence the second check.
    if (field && m_dice.oneIn(4)) {
        QInputMethodEvent composing(u"ni hao"_s, {});
        QCoreApplication::sendEvent(field, &composing);
        processPendingEvents();
    }
    // Text goes in as an input method's commit, because Chinese or an emoji has no key that could
    // be pressed.
    QInputMethodEvent commit;
    commit.setCommitString(words);
    if (field)
        QCoreApplication::sendEvent(field, &commit);
}

void Hands::paste()
{
    std::unique_ptr<QMimeData> data = m_material.transfer();
    m_journal.step(u"copy "_s + data->formats().join(u' '));
    // The clipboard takes ownership of the data, so it is released here, after its formats have
    // been noted.
    QGuiApplication::clipboard()->setMimeData(data.release());
    press(Qt::CTRL | Qt::Key_V);
}

void Hands::drop()
{
    const std::unique_ptr<QMimeData> data = m_material.transfer();
    const QPoint point = somewhere();
    // The end of the text is noted rather than its start, as a file's name stands at the end of
    // its path.
    note(u"drop "_s + data->text().simplified().right(longestName), point);
    QDragEnterEvent enter(point, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(window(), &enter);
    processPendingEvents();
    QDropEvent drop(point, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QDragLeaveEvent leave;
    // A drop follows only an accepted enter, and even then the pointer sometimes leaves instead.
    // The window is asked for again because the enter event may have closed it. Both events only
    // borrow the data, which goes when this method returns.
    if (window())
        QCoreApplication::sendEvent(
            window(), enter.isAccepted() && !m_dice.oneIn(5) ? &drop : static_cast<QEvent *>(&leave));
}

void Hands::useScreenReader()
{
    QList<QAccessibleInterface *> pressable;
    readAloud(*QAccessible::queryAccessibleInterface(m_front->window()), pressable);
    if (pressable.isEmpty())
        return;
    QAccessibleInterface *item = m_dice.among(pressable);
    const QString action = m_dice.among(item->actionInterface()->actionNames());
    // Written before the action, which may destroy the item whose name is read here.
    m_journal.step(u"%1 \"%2\""_s.arg(action, item->text(QAccessible::Name).simplified().left(longestName)));
    item->actionInterface()->doAction(action);
}

void Hands::press(QKeyCombination keys)
{
    m_journal.step(u"press "_s + QKeySequence(keys).toString());
    if (window())
        QTest::keyClick(window(), keys.key(), keys.keyboardModifiers());
}

void Hands::click(QPoint point, Qt::MouseButton button)
{
    // A press alone can close a popup and destroy its window, so the release is checked
    // separately. It goes to the pressed window and not to whatever window() would give by then.
    const QPointer held = window();
    if (held)
        QTest::mousePress(held, button, {}, point);
    if (held)
        QTest::mouseRelease(held, button, {}, point);
}

/// On some widget rather than at some pixel, or the small ones would hardly be hit.
QPoint Hands::somewhere()
{
    // The front itself is added, so there is something to choose from even when it has no visible
    // children.
    const QWidget *target = m_dice.among(shownWithin(*m_front) << m_front);
    const QRect whole = m_front->window()->rect();
    // A widget 100 wide that starts at -50 keeps only its part from 0 to 49. One that lies wholly
    // outside leaves nothing, and then any point of the window will do.
    const QRect area = QRect(target->mapTo(target->window(), QPoint()), target->size()) & whole;
    return m_dice.within(area.isEmpty() ? whole : area);
}

QWindow *Hands::window() const
{
    // Null once the front has been deleted, or while its window has no native handle yet, so
    // callers that send input check it.
    return m_front ? m_front->window()->windowHandle() : nullptr;
}

/// A drag that the platform has begun, the web view's for one, waits in a loop of its own for the release of a real
/// button, which injected input never brings: a person would let go.
void Hands::endStrandedDrag()
{
    // Steps serve as the sign of life: as long as they keep coming, no drag is blocking.
    if (m_journal.sinceLastStep() < strandedAfter)
        return;
    if (isDragging())
        m_journal.step(u"let go of the drag that the platform began"_s);
    // Cancelling lets the nested loop return and the steps go on. It happens whether or not a drag
    // was found above; only the note depends on that.
    QDrag::cancel();
}

void Hands::note(const QString &action, QPoint point)
{
    m_journal.step(u"%1: %2 at %3, %4"_s.arg(m_place, action, QString::number(point.x()), QString::number(point.y())));
}
