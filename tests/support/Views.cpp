/*
 * Drives a window as a user would: it finds widgets by their words and sends them mouse, key,
 * wheel, drop and input-method events. Look-ups by name rest on find(), which searches the visible
 * widgets of what ui::Overlay::frontOf() gives. get() repeats it until something turns up, and
 * reach() also waits until the target is enabled and scrolls it into sight. catchUp() runs before
 * a look-up, so that it sees a settled layout, and after an action, so that its effects are in
 * place on return.
 */
#include "support/Views.h"

#include "Design/Engine/Accessibility.h"
#include "Design/Engine/Focus.h"
#include "Design/Engine/Overlay.h"
#include "Design/Engine/ScrollArea.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

namespace {

/// Lets bindings, layout and the events that they post run to their end.
void catchUp()
{
    ui::settle();
    processPendingEvents();
    // Settles once more, for what the events just delivered have changed in turn.
    ui::settle();
}

void appendVisible(QWidget &widget, QList<QWidget *> &widgets)
{
    const auto *element = dynamic_cast<const ui::Element *>(&widget);
    // A hidden or fully transparent widget takes its whole subtree with it, since the children are
    // visited only past this point.
    if (!widget.isVisible() || (element && element->effectiveOpacity() <= 0))
        return;
    widgets.append(&widget);
    for (QWidget *child : widget.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        appendVisible(*child, widgets);
}

QList<QWidget *> visibleWidgets(QWidget &root)
{
    QList<QWidget *> widgets;
    appendVisible(root, widgets);
    return widgets;
}

QString nameOf(QWidget &widget)
{
    const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&widget);
    // A window counts as nameless here, so its own accessible name neither matches a look-up nor
    // turns up among the texts.
    return accessible && !widget.isWindow() ? accessible->text(QAccessible::Name) : QString();
}

QString textOf(QWidget &widget)
{
    if (const auto *element = dynamic_cast<const ui::Element *>(&widget))
        return element->shownText();
    if (const auto *field = qobject_cast<const QLineEdit *>(&widget))
        return field->displayText();
    if (const auto *editor = qobject_cast<const QTextEdit *>(&widget))
        return editor->toPlainText();
    if (const auto *editor = qobject_cast<const QPlainTextEdit *>(&widget))
        return editor->toPlainText();
    return nameOf(widget);
}

bool isControl(const QWidget &widget)
{
    // A widget with a focus proxy does not count, because the proxy is what takes the focus in its
    // place.
    return (widget.focusPolicy() & Qt::TabFocus) != 0 && !widget.focusProxy();
}

bool isCalled(QWidget &widget, const QString &words)
{
    const auto *element = dynamic_cast<const ui::Element *>(&widget);
    return nameOf(widget) == words || (element && element->semantics().help == words);
}

/// The button that a text is on, or the widget itself.
QWidget &controlAround(QWidget &widget)
{
    // The walk starts at the widget itself, so a button is its own control.
    for (QWidget *outer = &widget; outer; outer = outer->parentWidget()) {
        const auto *element = dynamic_cast<const ui::Element *>(outer);
        if (element && element->semantics().click)
            return *outer;
    }
    return widget;
}

QPoint middleOf(const QWidget &widget)
{
    const auto *element = dynamic_cast<const ui::Element *>(&widget);
    const QRect area = element ? element->surfaceRect() : widget.rect();
    // Aims at the part in sight: of a row 100 px high with only its top 40 px showing, that is y =
    // 19, where the middle of the whole row, y = 49, would be out of sight. With nothing in sight,
    // the whole area decides.
    const QRect inSight = area & widget.visibleRegion().boundingRect();
    return widget.mapTo(widget.window(), (inSight.isEmpty() ? area : inSight).center());
}

QWidget &keyboardTarget(QWidget &window)
{
    // Keys go to the window of the front overlay, or to that window itself if nothing in it has
    // the focus.
    QWidget &front = *ui::Overlay::frontOf(window).window();
    return front.focusWidget() ? *front.focusWidget() : front;
}

void clickWindow(QWidget &window, QPoint point, Qt::MouseButton button)
{
    QTest::mouseClick(window.windowHandle(), button, {}, point);
    catchUp();
}

} // namespace

WindowDriver::WindowDriver(const ui::View &view, QSize size) : m_owned(ui::host(view)), m_window(m_owned.get())
{
    m_window->resize(size);
    m_window->show();
    m_window->activateWindow();
    if (!waitUntil([this] { return m_window->isActiveWindow() && m_window->windowHandle()->isExposed(); }))
        throw std::runtime_error("The window did not appear.");
    catchUp();
}

// m_owned stays empty here: the window belongs to the caller, who must keep it alive for as long
// as the driver is used.
WindowDriver::WindowDriver(QWidget &window) : m_window(&window) {}

WindowDriver::~WindowDriver() = default;

void WindowDriver::resize(QSize size)
{
    m_window->resize(size);
    catchUp();
}

QStringList WindowDriver::texts() const
{
    catchUp();
    QStringList texts;
    for (QWidget *widget : visibleWidgets(*m_window))
        texts.append(textOf(*widget));
    texts.removeAll(QString());
    return texts;
}

bool WindowDriver::shows(const QString &words) const
{
    // filter() looks for a part of a text, so "Save" also matches "Save as", whereas find() wants
    // the whole name.
    return !texts().filter(words).isEmpty();
}

QWidget *WindowDriver::find(const QString &words, int index) const
{
    catchUp();
    QList<QWidget *> controls;
    QList<QWidget *> others;
    for (QWidget *widget : visibleWidgets(ui::Overlay::frontOf(*m_window))) {
        // Parents are listed before their children, so a button is already among the controls when
        // the text on it comes up under the same name. Skipping that text keeps the pair from
        // counting twice.
        if (!isCalled(*widget, words) || controls.contains(&controlAround(*widget)))
            continue;
        (isControl(*widget) ? controls : others).append(widget);
    }
    // A text on a larger button, such as a card's title, comes before one that cannot be clicked.
    std::ranges::stable_partition(others, [](QWidget *widget) { return &controlAround(*widget) != widget; });
    // The index runs through the controls first: with two controls and one text, 2 is the text.
    // Past the end value() gives null, which get() takes as a reason to go on waiting.
    return (controls + others).value(index);
}

QWidget &WindowDriver::get(const QString &words, int index) const
{
    QWidget *found = nullptr;
    if (!waitUntil([&] { return (found = find(words, index)) != nullptr; }))
        throw std::runtime_error(
            u"Nothing is called \"%1\". Shown: %2"_s.arg(words, texts().join(u" | ")).toStdString());
    return *found;
}

QWidget &WindowDriver::reach(const QString &words, int index) const
{
    QWidget *target = nullptr;
    // Looks the name up again on each pass, since the widget may be replaced while it is still
    // disabled.
    if (!waitUntil([&] { return (target = &get(words, index))->isEnabled(); }))
        throw std::runtime_error(u"\"%1\" stays disabled."_s.arg(words).toStdString());
    // Scrolling and settling may destroy the widget. The pointer then turns null, and the name is
    // looked up once more.
    const QPointer<QWidget> kept(target);
    if (target->visibleRegion().boundingRect() != target->rect()) {
        ui::ScrollArea::bringIntoSight(*target);
        ui::settle();
    }
    return kept ? *kept : get(words, index);
}

QRect WindowDriver::boundsOf(const QString &words, int index) const
{
    const QWidget &widget = get(words, index);
    // Goes through global coordinates, because the widget may be in another window than m_window.
    return {m_window->mapFromGlobal(widget.mapToGlobal(QPoint())), widget.size()};
}

bool WindowDriver::isEnabled(const QString &words) const
{
    return get(words).isEnabled();
}

bool WindowDriver::isSelected(const QString &words) const
{
    // The words may be found on a label, while the state is that of the control around it.
    const QAccessible::State state = QAccessible::queryAccessibleInterface(&controlAround(get(words)))->state();
    return state.selected || state.checked;
}

bool WindowDriver::hasFocus(const QString &words) const
{
    return controlAround(get(words)).isAncestorOf(&keyboardTarget(*m_window));
}

void WindowDriver::click(const QString &words, int index)
{
    const QWidget &target = reach(words, index);
    clickWindow(*target.window(), middleOf(target), Qt::LeftButton);
}

void WindowDriver::rightClick(const QString &words, int index)
{
    const QWidget &target = reach(words, index);
    clickWindow(*target.window(), middleOf(target), Qt::RightButton);
}

void WindowDriver::clickAt(QPoint point)
{
    catchUp();
    clickWindow(*m_window, point, Qt::LeftButton);
}

void WindowDriver::hover(const QString &words, int index)
{
    const QWidget &target = get(words, index);
    QTest::mouseMove(target.window()->windowHandle(), middleOf(target));
    catchUp();
}

void WindowDriver::drag(QPoint from, QPoint to)
{
    catchUp();
    QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, {}, from);
    QTest::mouseMove(m_window->windowHandle(), to);
    // Lets the window react to the move while the button is still down, before the release ends
    // the drag.
    catchUp();
    QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, {}, to);
    catchUp();
}

void WindowDriver::wheel(const QString &words, int notches)
{
    const QWidget &target = get(words);
    const QPoint point = middleOf(target);
    // Positive notches scroll down: 2 gives an angle delta of -240.
    QWheelEvent event(point, target.window()->mapToGlobal(point), {}, {0, -notches * QWheelEvent::DefaultDeltasPerStep},
        {}, {}, Qt::NoScrollPhase, false);
    // Qt passes only the platform's own wheel events on to the parents.
    const auto *area = qobject_cast<const QAbstractScrollArea *>(&target);
    for (QWidget *receiver = area ? area->viewport() : &get(words); receiver; receiver = receiver->parentWidget()) {
        // Set anew for each receiver, because one that ignores the event clears the flag, and the
        // next would then seem to have ignored it too.
        event.accept();
        if (QCoreApplication::sendEvent(receiver, &event) && event.isAccepted())
            break;
    }
    catchUp();
}

void WindowDriver::drop(const QString &words, const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    QMimeData data;
    data.setUrls(urls);
    const QPoint point = middleOf(reach(words, 0));
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, {});
    // The enter event has to come first: with it Qt settles which widget the drag is over, and the
    // drop goes there.
    QCoreApplication::sendEvent(m_window->windowHandle(), &enter);
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(m_window->windowHandle(), &drop);
    catchUp();
}

void WindowDriver::fill(const QString &field, const QString &content)
{
    QWidget &target = reach(field, 0);
    // The name may be that of a widget around the actual input, so the first tab stop inside gets
    // the focus, or the target itself if there is none.
    ui::tabStops(target).value(0, &target)->setFocus();
    press(QKeySequence::SelectAll);
    // Everything is selected by now, so typed text replaces it. With nothing to type, Backspace
    // clears the field instead.
    content.isEmpty() ? press(Qt::Key_Backspace) : type(content);
}

void WindowDriver::type(const QString &characters)
{
    catchUp();
    // As an input method commits text, which works for every script.
    QInputMethodEvent event;
    event.setCommitString(characters);
    QCoreApplication::sendEvent(&keyboardTarget(*m_window), &event);
    catchUp();
}

void WindowDriver::press(const QKeySequence &keys)
{
    catchUp();
    // Only the first combination of the sequence is pressed, and the sequence must not be empty.
    QTest::keyClick(
        ui::Overlay::frontOf(*m_window).window()->windowHandle(), keys[0].key(), keys[0].keyboardModifiers());
    catchUp();
}

QImage WindowDriver::picture() const
{
    catchUp();
    return m_window->grab().toImage();
}

void WindowDriver::screenshot(const QString &name) const
{
    const QString folder = qEnvironmentVariable("QUORVANTA_SCREENSHOTS");
    // Without the variable no picture is taken at all, so calls can stay in the tests.
    if (!folder.isEmpty() && QDir().mkpath(folder))
        picture().save(QDir(folder).filePath(name + u".png"_s));
}

namespace {

void appendAccessible(QAccessibleInterface *object, QList<QAccessibleInterface *> &objects)
{
    // An invisible object leaves out everything below it as well, as appendVisible() does for
    // widgets.
    if (!object || object->state().invisible)
        return;
    objects.append(object);
    for (int index = 0; index < object->childCount(); ++index)
        appendAccessible(object->child(index), objects);
}

} // namespace

QList<QAccessibleInterface *> accessibleObjects(QWidget &root)
{
    catchUp();
    QList<QAccessibleInterface *> objects;
    appendAccessible(QAccessible::queryAccessibleInterface(&root), objects);
    return objects;
}
