#pragma once

#include "Design/Font.h"
#include "Design/Kit/Bound.h"
#include "Design/Kit/Geometry.h"
#include "Design/Theme.h"

#include <QKeySequence>
#include <QList>
#include <QMargins>
#include <QUrl>

#include <optional>
#include <vector>

class QKeyEvent;
class QPainter;
class QWidget;

namespace ui {

class Element;
struct Dialog;
struct MenuItem;

using Paint = Bound<Color>;
using Painter = std::function<void(QPainter &painter, const QRectF &bounds)>;
using MenuItems = std::function<QList<MenuItem>()>;

enum class Role {
    Group,
    Button,
    Link,
    Tab,
    CheckBox,
    RadioButton,
    ComboBox,
    MenuItem,
    Slider,
    SpinBox,
    ProgressBar,
    Text,
    Heading,
    Image,
    List,
    ListItem,
    Menu,
    Dialog,
    Alert
};

/// The side of its anchor on which a popover opens, room permitting.
enum class Placement { Below, BelowLeading, BelowTrailing, Above, AboveLeading, AboveTrailing, Leading, Trailing };

struct GradientStop {
    double position = 0;
    Color color;
};

/// The description of a piece of interface. It is a cheap value: widgets are made from it each time it is shown.
/// Modifiers apply from the inside out, in the order written. docs/view-kit.md is the guide.
class [[nodiscard]] View {
public:
    /// Nothing: it takes neither room nor spacing.
    View() = default;

    /// A view that is described only when it is about to be shown, and anew each time.
    template <typename F>
        requires(!std::same_as<F, View> && std::same_as<std::invoke_result_t<const F &>, View>)
    View(F describe) : View(deferred(std::move(describe)))
    {}

    // Stacks
    View spacing(Bound<int> points) const;
    View align(Align alignment) const;

    // Size and position
    View padding(int all) const;
    View padding(int horizontal, int vertical) const;
    View padding(int left, int top, int right, int bottom) const;
    View padding(Bound<QMargins> margins) const;
    View frame(Bound<int> width, Bound<int> height, Align alignment = Align::Center) const;
    View frame(Frame limits) const;
    View frame(std::function<Frame()> limits) const;
    View width(Bound<int> points, Align alignment = Align::Center) const;
    View height(Bound<int> points, Align alignment = Align::Center) const;
    View minWidth(Bound<int> points, Align alignment = Align::Center) const;
    View minHeight(Bound<int> points, Align alignment = Align::Center) const;
    View maxWidth(Bound<int> points, Align alignment = Align::Leading) const;
    View maxHeight(Bound<int> points, Align alignment = Align::Top) const;
    View fillWidth(Align alignment = Align::Leading) const;
    View fillHeight(Align alignment = Align::Top) const;
    View fill(Align alignment = Align::Center) const;
    /// No wider than `points`. Unlike `maxWidth`, it takes no more room than its content wants.
    View widthUpTo(int points) const;
    /// Keeps the ideal width: neither squeezed nor stretched.
    View fixedWidth() const;
    /// Keeps the ideal height. With `maxHeight` before it, a scroll area hugs its content up to a limit.
    View fixedHeight() const;
    /// In a stack, views of a higher priority get their room first.
    View layoutPriority(int priority) const;
    View offset(Bound<int> x, Bound<int> y) const;

    // Decoration
    View background(Paint fill, double radius = 0) const;
    View gradient(QList<GradientStop> stops, Align from, Align to, double radius = 0) const;
    /// Drawn inside the edge. Without a radius it follows the background before it.
    View border(Paint color, Number width = 1, std::optional<double> radius = {}) const;
    View dashedBorder(Paint color, double width, double dash, double gap, std::optional<double> radius = {}) const;
    /// Cast by the background before it.
    View shadow(Paint color, Number blur, int y = 0) const;
    /// Surface, hairline border and soft shadow.
    View desktopCard(double cornerRadius) const;
    View clipped(double radius) const;
    /// Changes the radius of the background, border and clip before it.
    View cornerRadius(Number radius) const;
    View opacity(Number opacity) const;
    /// Takes the dark or the light colours, whatever the theme.
    View dark(Flag dark) const;
    /// Turns an icon, image or canvas about its centre.
    View rotation(Number degrees) const;
    /// Lays a view over or under this one, which alone decides the size.
    View overlay(View above, Align alignment = Align::Center) const;
    View underlay(View below, Align alignment = Align::Center) const;

    // Text and icons, for this view and all within it
    View font(Number size) const;
    View font(Number size, Bound<Weight> weight) const;
    View weight(Bound<Weight> weight) const;
    View typeface(Typeface typeface) const;
    View monospaced() const;
    View monospacedDigits() const;
    View italic() const;
    View underline(Flag underlined = true) const;
    View strikethrough(Flag struck = true) const;
    View tracking(double points) const;
    View color(Paint color) const;
    /// Text wraps freely unless limited. 0 lifts a limit.
    View lineLimit(Bound<int> lines) const;
    /// One line, cut in the middle.
    View elideMiddle() const;
    /// Shows no more than so many characters, and the rest as an ellipsis: for text from outside, which may be of any
    /// length. Copying takes the whole.
    View characterLimit(int characters) const;
    View lineSpacing(Number points) const;
    View textAlign(Align alignment) const;
    View selectable() const;

    // Presence
    /// Hides the view and keeps its state; `when` destroys it.
    View visible(Flag visible) const;
    /// Like `visible`, but slides and fades towards the given edge.
    View revealed(Flag revealed, Align edge) const;
    View enabled(Flag enabled) const;
    View disabled(Flag disabled) const;
    View onAppear(Action action) const;
    /// Also runs when a shown view is destroyed.
    View onDisappear(Action action) const;
    View onSize(std::function<void(QSize)> handler) const;
    View readSize(State<QSize> size) const;
    /// Runs `action` after each change of `value`, but not for the first value.
    template <typename Source> View onChange(const Source &value, Action action) const
    {
        return onChangeOf(
            [read = Bound<ValueOf<Source>>(value)] {
                return std::function<bool()>([read, last = std::optional<ValueOf<Source>>()]() mutable {
                    auto current = read();
                    const bool changed = last && !(*last == current);
                    last = std::move(current);
                    return changed;
                });
            },
            std::move(action));
    }
    /// Keeps a model alive for as long as the view exists.
    View owning(std::shared_ptr<const void> object) const;

    // Pointer and keyboard
    /// Makes any view a button: pointer, keyboard, pressed and focus looks, and a role for screen readers.
    View onClick(Action action) const;
    /// Clicks this button again and again while the pointer holds it down.
    View repeatsWhileHeld() const;
    View onDoubleClick(Action action) const;
    View onHover(std::function<void(bool)> handler) const;
    View readHover(State<bool> hovered) const;
    /// Makes `Color::onHover` within this view follow the pointer over it. Buttons do so already.
    View hoverScope() const;
    View onDrag(std::function<void(const Drag &)> handler) const;
    /// Takes dropped files. `targeted` is true while some hover over the view.
    View onDrop(std::function<void(const QList<QUrl> &)> handler, Binding<bool> targeted = {}) const;
    View ignoresPointer() const;
    View cursor(Qt::CursorShape shape) const;
    View help(Text tooltip) const;
    /// Clicks this button when the keys are pressed in its window and nothing nearer takes them.
    View shortcut(QKeySequence keys) const;
    View shortcut(QKeySequence keys, Action action) const;
    /// Sees the keys that the focused view within this one did not use. Return true to consume one.
    View onKey(std::function<bool(const QKeyEvent &)> handler) const;
    View focusable() const;
    /// Tells whether the keyboard focus is within this view; set it to move the focus there or away.
    View focused(Binding<bool> focused) const;
    View autofocus() const;

    // Presentation. Contents are built when they open and destroyed when they close.
    View popover(Binding<bool> open, View content, Placement placement = Placement::Below) const;
    View sheet(Binding<bool> open, View content) const;
    View dialog(Binding<bool> open, Dialog dialog) const;
    /// Makes the view a button that opens a menu.
    View menu(MenuItems items, Placement placement = Placement::BelowLeading) const;
    View contextMenu(MenuItems items) const;

    // Screen readers. A button is named by the words on it, else by its tooltip.
    View accessibleName(Text name) const;
    View accessibleValue(Text value) const;
    /// A value of 0 to 1, such as a progress bar's, which screen readers hear as a percentage.
    View accessibleFraction(Number fraction) const;
    /// A value that screen readers can read and set between `minimum` and `maximum`, on steps of `step` unless it is
    /// 0. They speak it as `spoken`.
    View accessibleRange(Binding<double> value, double minimum, double maximum, double step, Text spoken) const;
    View role(Role role) const;
    /// Reports a tab, row or option as the chosen one, or a check box as ticked.
    View selected(Flag selected) const;

    // For those who extend the kit (see Design/Engine/Element.h)
    using Factory = std::function<Element *(Element *parent)>;
    static View fromElement(Factory make);
    /// For a `Group`, whose items are laid out by the stack around it.
    static View fromGroup(Factory make);
    View with(std::function<void(Element &)> setUp) const;
    /// Boxes a group or the empty view, for a parent that lays out exactly one element.
    View asOneElement() const;
    /// Makes the widgets. Null for the empty view.
    Element *build(Element *parent) const;
    bool isEmpty() const { return !m_make && !m_describe; }

private:
    static View deferred(std::function<View()> describe);
    View onChangeOf(std::function<std::function<bool()>()> makeDetector, Action action) const;

    std::shared_ptr<const Factory> m_make;
    /// Set while the view is yet to be described; modifiers then wait for the description.
    std::shared_ptr<const std::function<View()>> m_describe;
    bool m_isGroup = false;
};

using Views = std::vector<View>;

/// Makes a widget of a view: a window of its own, or part of another widget.
QWidget *host(const View &view, QWidget *parent = nullptr);

/// Views follow their bindings once per turn of the event loop. This brings them up to date at once.
void settle();

} // namespace ui
