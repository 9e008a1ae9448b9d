/*
 * Translates the semantics of an Element into Qt's accessibility interfaces. Qt calls the
 * installed factory when an object is first asked about and keeps the interface, which then reads
 * the element's current semantics at each query, so nothing is copied that could go stale. The
 * announce functions work the other way: they send an event for a change and do nothing while no
 * assistive tool is active or the element is not visible. Spoken names and values come from the
 * same helpers in both directions, so an event and a query agree.
 */
#include "Design/Engine/Accessibility.h"

#include "Design/Engine/Element.h"
#include "Design/Engine/ScrollArea.h"

#include <QAccessibleWidget>

namespace ui {
namespace {

// The switch has no default, so a compiler can warn when a new Role lacks a case. The return after
// it serves values outside the enumeration.
QAccessible::Role accessibleRole(Role role)
{
    switch (role) {
    case Role::Group:
        return QAccessible::Client;
    case Role::Button:
        return QAccessible::Button;
    case Role::Link:
        return QAccessible::Link;
    case Role::Tab:
        return QAccessible::PageTab;
    case Role::CheckBox:
        return QAccessible::CheckBox;
    case Role::RadioButton:
        return QAccessible::RadioButton;
    case Role::ComboBox:
        return QAccessible::ComboBox;
    case Role::MenuItem:
        return QAccessible::MenuItem;
    case Role::Slider:
        return QAccessible::Slider;
    case Role::SpinBox:
        return QAccessible::SpinBox;
    case Role::ProgressBar:
        return QAccessible::ProgressBar;
    case Role::Text:
        return QAccessible::StaticText;
    case Role::Heading:
        return QAccessible::Heading;
    case Role::Image:
        return QAccessible::Graphic;
    case Role::List:
        return QAccessible::List;
    case Role::ListItem:
        return QAccessible::ListItem;
    case Role::Menu:
        return QAccessible::PopupMenu;
    case Role::Dialog:
        return QAccessible::Dialog;
    case Role::Alert:
        return QAccessible::AlertMessage;
    }
    return QAccessible::Client;
}

// Collects the element's own text and then that of its children, depth first and in child order,
// which Container::restack keeps equal to layout order. Hidden children are left out, and so are
// clickable ones with all they hold, since those have names of their own. The element it starts
// from is not tested, so a button can gather its own words.
void appendWords(const Element &element, QStringList &words)
{
    if (const QString text = element.shownText(); !text.isEmpty())
        words.append(text);
    for (const QObject *child : element.children()) {
        const auto *inner = dynamic_cast<const Element *>(child);
        if (inner && !inner->isHidden() && !inner->semantics().click)
            appendWords(*inner, words);
    }
}

/// What a screen reader hears as the element's value.
double heardValue(const Element &element)
{
    const Semantics &semantics = element.semantics();
    if (semantics.range)
        return semantics.range->current();
    // Rounded to whole percent: a fraction of 0.427 is heard as 43.
    return qRound(semantics.fraction.value_or(0) * 100);
}

class AccessibleElement final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    using QAccessibleWidget::QAccessibleWidget;

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The value interface is offered only for elements with a range or a fraction, or a plain
        // button would be read out with a value. The cast matters because the result is a void
        // pointer: the value interface is the second base and lies at another address than the
        // object's start.
        if (type == QAccessible::ValueInterface && element()
            && (element()->semantics().range || element()->semantics().fraction))
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // A value that can be set is read as it is; a fraction, as a percentage.
    QVariant currentValue() const override { return element() ? heardValue(*element()) : 0; }
    void setCurrentValue(const QVariant &value) override
    {
        bool isNumber = false;
        const double wanted = value.toDouble(&isNumber);
        // Text that is no number, a disabled element and a bare fraction are ignored, as only a
        // range can be set.
        if (isNumber && element() && element()->isEnabled() && element()->semantics().range)
            element()->semantics().range->set(wanted);
    }
    QVariant maximumValue() const override { return range() ? range()->maximum : 100; }
    QVariant minimumValue() const override { return range() ? range()->minimum : 0; }
    QVariant minimumStepSize() const override { return range() ? range()->step : 1; }

    QAccessible::Role role() const override
    {
        // Asked first, so that a top-level element counts as a window whatever role its semantics
        // give.
        if (widget()->isWindow())
            return QAccessible::Window;
        return element() ? accessibleRole(element()->semantics().role) : QAccessible::Client;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (!element() || widget()->isWindow())
            return QAccessibleWidget::text(kind);
        switch (kind) {
        case QAccessible::Name:
            return spokenName(*element());
        case QAccessible::Value:
            return element()->semantics().value;
        case QAccessible::Description:
            return element()->semantics().help;
        default:
            return {};
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // An empty `selected` means the element cannot be selected at all. One that holds false
        // still counts as checkable or selectable, so an unticked box is heard as unticked.
        if (!element() || !element()->semantics().selected)
            return state;
        const bool on = *element()->semantics().selected;
        if (role() == QAccessible::CheckBox || role() == QAccessible::RadioButton) {
            state.checkable = true;
            state.checked = on;
        } else {
            state.selectable = true;
            state.selected = on;
        }
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (!takesFocusForItself())
            names.removeAll(setFocusAction());
        // Put in front so that pressing comes before the actions every widget has.
        if (canClick())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &name) override
    {
        // The handler is called through a temporary Action, which lives until the call returns
        // even if the handler changes the element's semantics or destroys it.
        if (name == pressAction() && canClick())
            Action(element()->semantics().click)();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    /// Null once the element is being destroyed.
    const Element *element() const { return dynamic_cast<const Element *>(object()); }
    const ValueRange *range() const
    {
        return element() && element()->semantics().range ? &*element()->semantics().range : nullptr;
    }
    bool canClick() const { return element() && element()->isEnabled() && element()->semantics().click; }
    /// A field's frame hands the focus to the input within, which a screen reader meets next and which has the action
    /// and the name; a scroll area takes it only for the keys that scroll it, and a screen reader has keys of its own.
    bool takesFocusForItself() const
    {
        return element() && !widget()->focusProxy() && !dynamic_cast<const ScrollArea *>(element());
    }
};

} // namespace

void installAccessibility()
{
    QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
        // The web engine's own objects have no type information to cast by.
        auto *element = dynamic_cast<Element *>(qobject_cast<QWidget *>(object));
        // Null means this factory does not handle the object, and Qt goes on to its other ones.
        return element ? new AccessibleElement(element) : nullptr;
    });
}

// Qt keeps one interface for each object, so deleting it makes the next query run the factory
// again. The query here creates an interface if there was none, which is then deleted at once.
void forgetAccessibleInterface(Element &element)
{
    if (QAccessibleInterface *known = QAccessible::queryAccessibleInterface(&element))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

// Words are gathered only for elements that are clickable, spin boxes or carry text themselves. A
// button with the labels "Save" and "Now" is called "Save Now", while a plain group around the
// same labels falls back to its help text, which may be empty.
QString spokenName(const Element &element)
{
    if (!element.accessibleName().isEmpty())
        return element.accessibleName();
    const Semantics &semantics = element.semantics();
    QStringList words;
    // An alert that holds its words in labels leaves them the words, or a screen reader would read them twice.
    if (semantics.click || semantics.role == Role::SpinBox || !element.shownText().isEmpty())
        appendWords(element, words);
    return words.isEmpty() ? semantics.help : words.join(u' ');
}

void announceName(Element &element)
{
    if (!QAccessible::isActive() || !element.isVisible())
        return;
    QAccessibleEvent event(&element, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void announceState(Element &element)
{
    if (!QAccessible::isActive() || !element.isVisible())
        return;
    // The event tells which bits may have changed, not their new values, so both are marked
    // whatever the role; the reader then asks state().
    QAccessible::State changed;
    changed.checked = true;
    changed.selected = true;
    QAccessibleStateChangeEvent event(&element, changed);
    QAccessible::updateAccessibility(&event);
}

// The test for a fraction or range matches the one in interface_cast, so no value event comes from
// an element without a value interface.
void announceValue(Element &element)
{
    if (!QAccessible::isActive() || !element.isVisible()
        || !(element.semantics().fraction || element.semantics().range))
        return;
    QAccessibleValueChangeEvent event(&element, heardValue(element));
    QAccessible::updateAccessibility(&event);
}

} // namespace ui
