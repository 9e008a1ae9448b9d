#pragma once

#include "Design/Engine/Layer.h"
#include "Design/Engine/TextStyle.h"
#include "Design/Engine/Watcher.h"
#include "Design/Kit/View.h"

#include <QWidget>

#include <deque>
#include <functional>
#include <optional>

namespace ui {

/// A value that screen readers can read and set, within its bounds: a slider's or a stepper's.
struct ValueRange {
    double minimum = 0;
    double maximum = 1;
    /// 0 for a continuous value.
    double step = 0;
    std::function<double()> current;
    /// Holds what it is given within the bounds and on a step; ignores what is not a number.
    std::function<void(double)> set;
};

/// What screen readers and tests are told about an element.
struct Semantics {
    Role role = Role::Group;
    QString value;
    /// How much of a whole is done, from 0 to 1: a progress bar's value.
    std::optional<double> fraction;
    /// A value that can be set, whose spoken form is `value`.
    std::optional<ValueRange> range;
    QString help;
    /// The key of the list row that this element is.
    QString key;
    std::optional<bool> selected;
    /// Set for buttons.
    Action click;
};

/// The widget behind a view: some content, wrapped in the layers that the view's modifiers added.
///
/// Layout asks for the range of widths first, then for the range of heights at the width chosen. Both answers are
/// kept until `invalidate()`, so wrapped text costs the same however deeply it is nested.
class Element : public QWidget {
public:
    explicit Element(Element *parent);
    ~Element() override;

    Element *parentElement() const { return m_parent; }

    // Bindings and lifetime

    /// Calls `apply` with the value now, and again whenever it changes.
    template <typename T, typename Apply> void bind(const Bound<T> &value, Apply apply)
    {
        if (value.isConstant()) {
            apply(value());
            return;
        }
        watch([value, apply, last = std::optional<T>()](Watcher &watcher) mutable {
            std::optional<T> current;
            watcher.track([&] { current.emplace(value()); });
            if (current == last)
                return;
            last = std::move(current);
            apply(*last);
        }).react();
    }
    Watcher &watch(std::function<void(Watcher &)> react);
    /// Keeps `object` until this element and all within it are gone.
    void keep(std::shared_ptr<const void> object);
    /// Shows `handler` every event, before the handlers added earlier. It returns true to consume one.
    void intercept(std::function<bool(QEvent &)> handler);

    // Layout

    Extent widthRange();
    Extent heightRange(int width);
    void place(QRect bounds);
    /// Places the element in `room`, as large as it cares to be.
    void placeWithin(QRect room, Align alignment);
    /// Its size may have changed.
    void invalidate();
    /// Its size is the same, but its content has to be placed again.
    void rearrange();
    /// Runs `change`, and keeps within this element what the change leaves to be measured and placed again: the
    /// element that holds it measures and places it anew in its own layout, which is under way.
    void changeApart(const std::function<void()> &change);
    /// Shows the colours that this element and those within it fade to at once, as a row out of sight that is to come
    /// into sight as it now is does.
    void endFades();
    /// Adds the elements that a stack lays out for this one.
    virtual void collect(QList<Element *> &items);
    /// The direction in which this element lines up its children.
    virtual Axis axis() const { return Axis::Vertical; }
    virtual bool isSpacer() const { return false; }

    Layer &addLayer(Layer::Kind kind);
    const std::deque<Layer> &layers() const;
    const Layer *outermost(Layer::Kind kind) const;
    QRect contentRect() const { return m_contentRect; }
    /// The outermost painted layer, if any: a button's visible shape.
    const Layer *surface() const;
    QRect surfaceRect() const;

    void setAbsent(bool absent);
    void setOffset(QPoint offset);
    QPoint offset() const { return m_offset; }
    void setPriority(int priority) { m_priority = priority; }
    int priority() const { return m_priority; }

    // Looks

    /// Changes what this element and those within it inherit.
    void restyle(const std::function<void(TextStyle &)> &change);
    void setForeground(Color color);
    TextStyle textStyle() const;
    QColor foreground() const;
    /// The value of `color` here, which may depend on the pointer.
    QColor resolve(Color color) const;
    void setOpacity(double opacity);
    /// Tells the fields and widgets within, which keep their colours rather than ask at each painting.
    void opacityChanged();
    double effectiveOpacity() const { return opacity(true); }
    void setRotation(double degrees);
    void makeHoverScope() { m_isHoverScope = true; }
    bool isHovered() const { return m_hovered; }
    /// Counts the reasons for being disabled, since several modifiers may each have one.
    void addDisabling(int reasons);
    void setPressed(bool pressed);
    bool isPressed() const { return m_pressed; }
    bool showsFocus() const { return m_showsFocus; }
    /// Cuts the element and all within it to a rounded rectangle.
    void clip(double radius);
    void setCornerRadius(double radius);
    /// Whether shadows cast within the element end at its edge.
    virtual bool confinesShadows() const;
    /// Paints the outlines and the focus ring, which lie above the content.
    void paintOutlines(QPainter &painter) const;
    /// Whether it paints content of its own, besides its layers.
    bool paintsContent() const { return drawsContent(); }

    Semantics &semantics() { return m_semantics; }
    const Semantics &semantics() const { return m_semantics; }
    /// Sets the name that a screen reader reads, and hands it on to the control within that is read in its place.
    void setSpokenName(const QString &name);
    /// The words that this element itself shows.
    virtual QString shownText() const { return {}; }

protected:
    virtual Extent measureWidth() { return Extent::flexible(); }
    virtual Extent measureHeight(int /*width*/) { return Extent::flexible(); }
    virtual void arrange(QRect /*bounds*/) {}
    virtual bool drawsContent() const { return false; }
    virtual void paintContent(QPainter & /*painter*/, const QRect & /*bounds*/) {}
    /// The inherited font or paragraph settings changed.
    virtual void textStyleChanged() {}
    /// The inherited colour or opacity changed.
    virtual void inkChanged() {}
    /// The name that a screen reader reads changed.
    virtual void spokenNameChanged() {}
    /// Called on the outermost element when something within it has to be laid out.
    virtual void layoutRequested() {}

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    bool isAbsent() const { return m_absent; }
    void layOut();
    /// For destructors: ends the bindings and destroys the children while the members they use still exist.
    void dismantle();

private:
    Extent contentWidths();
    Extent contentHeights(int width);
    Extent widthsWithin(qsizetype layerCount);
    Extent heightsWithin(qsizetype layerCount, int width);
    void notifyTree(void (Element::*changed)());
    void setHovered(bool hovered);
    void endStaleHovers();
    bool followsHover() const;
    double opacity(bool withButtonState) const;
    void prepare(QPainter &painter) const;
    void maskCorners();
    void paintFills(QPainter &painter) const;

    Element *m_parent;
    /// A deque, because bindings refer to their layers. Most elements have none.
    std::unique_ptr<std::deque<Layer>> m_layers;
    std::vector<std::unique_ptr<Watcher>> m_watchers;
    std::vector<std::function<bool(QEvent &)>> m_handlers;
    std::vector<std::shared_ptr<const void>> m_kept;

    std::optional<Extent> m_widths;
    std::optional<Extent> m_heights;
    int m_heightsWidth = 0;
    QRect m_contentRect;
    QPoint m_offset;
    int m_priority = 0;
    int m_disablings = 0;
    bool m_wasMeasured = false;
    bool m_needsArranging = true;
    bool m_absent = false;
    bool m_isApart = false;

    TextStyle m_style;
    std::optional<Color> m_foreground;
    double m_opacity = 1;
    double m_rotation = 0;
    QWidget *m_outlineCover = nullptr;
    bool m_isHoverScope = false;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_showsFocus = false;
    Semantics m_semantics;
};

/// Moves `widget` to `bounds`. One that `keepsContents` has Qt repaint only what the change brings into sight, and says
/// itself what else changed; any other is repainted whole.
void resizeKeepingContents(QWidget &widget, QRect bounds, bool keepsContents);

} // namespace ui
