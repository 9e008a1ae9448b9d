/*
 * Implements the View value itself and its modifiers for presence, size, change and accessibility.
 * A View holds either a factory that makes an element or a description that yields another View
 * when built. Nearly all modifiers go through with(), which wraps the view in a new one that
 * builds the inner element first and then sets it up; chained modifiers therefore take effect from
 * the inside out. The set-up runs once for each element built, and the bindings and watchers it
 * installs keep that element up to date.
 */
#include "Design/Kit/View.h"

#include "Design/Engine/Accessibility.h"
#include "Design/Engine/Stack.h"
#include "Design/Kit/Motion.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

/// Runs an action at the next update after the element is shown or hidden, and when a shown element is destroyed.
class Appearance {
public:
    Appearance(Action appeared, Action disappeared)
        : m_appeared(std::move(appeared)), m_disappeared(std::move(disappeared))
    {}
    // Reports the disappearance of an element destroyed while shown; if it was already hidden,
    // setShown() does nothing.
    ~Appearance() { setShown(false); }
    Q_DISABLE_COPY_MOVE(Appearance)

    static void follow(Element &element, Action appeared, Action disappeared)
    {
        const auto appearance = std::make_shared<Appearance>(std::move(appeared), std::move(disappeared));
        // The element has to keep the object alive, because the watcher below holds only a
        // reference to its state.
        element.keep(appearance);
        Watcher &watcher =
            element.watch([&element, &state = *appearance](Watcher &) { state.setShown(element.isVisible()); });
        element.intercept([&watcher](QEvent &event) {
            // The event only schedules the watcher, which reads the visibility when it runs. A
            // hide undone before then causes no action.
            if (event.type() == QEvent::Show || event.type() == QEvent::Hide)
                watcher.schedule();
            return false;
        });
    }

private:
    void setShown(bool shown)
    {
        const Action &action = shown ? m_appeared : m_disappeared;
        // The new state is stored before the action runs, and a repeated state runs nothing, so
        // the two actions alternate, starting with the appearance.
        if (std::exchange(m_shown, shown) != shown && action)
            action();
    }

    Action m_appeared;
    Action m_disappeared;
    bool m_shown = false;
};

} // namespace

View View::fromElement(Factory make)
{
    View view;
    view.m_make = std::make_shared<const Factory>(std::move(make));
    return view;
}

View View::fromGroup(Factory make)
{
    View view = fromElement(std::move(make));
    view.m_isGroup = true;
    return view;
}

View View::deferred(std::function<View()> describe)
{
    View view;
    view.m_describe = std::make_shared<const std::function<View()>>(std::move(describe));
    return view;
}

Element *View::build(Element *parent) const
{
    // Describes the view anew on each build. The result may itself be deferred, in which case this
    // repeats until a factory or the empty view is reached.
    if (m_describe)
        return (*m_describe)().build(parent);
    return m_make ? (*m_make)(parent) : nullptr;
}

// Returns a view that builds this one and then calls `setUp` on its element. This view is captured
// by value and stays unchanged.
View View::with(std::function<void(Element &)> setUp) const
{
    // Whether the description yields an element, a group or nothing is known only once it has run,
    // so the modifier is put off until then.
    if (m_describe)
        return deferred([describe = m_describe, setUp = std::move(setUp)] { return (*describe)().with(setUp); });

    return fromElement([inner = *this, setUp = std::move(setUp)](Element *parent) {
        Element *element = nullptr;
        // `setUp` needs exactly one element. A group or the empty view has none to offer, so it
        // gets a box around it.
        if (inner.m_make && !inner.m_isGroup) {
            element = inner.build(parent);
        } else {
            auto *box = new GroupBox(parent);
            box->add(inner);
            element = box;
        }
        setUp(*element);
        return element;
    });
}

View View::asOneElement() const
{
    // The empty set-up is enough, as with() does the boxing.
    return with([](Element &) {});
}

View View::visible(Flag visible) const
{
    return with(
        [=](Element &element) { element.bind(visible, [&element](bool shown) { element.setAbsent(!shown); }); });
}

View View::revealed(Flag revealed, Align edge) const
{
    return with([=](Element &element) {
        Layer &layer = element.addLayer(Layer::Kind::Reveal);
        layer.frame.align = edge;
        element.bind(animated(either(revealed, 1.0, 0.0)), [&element, &layer](double progress) {
            layer.progress = progress;
            // Absent only once the progress is down to 0, so the element stays in place while it
            // slides out: at 0.4 it is still laid out and drawn.
            element.setAbsent(progress <= 0);
            element.invalidate();
            element.opacityChanged();
        });
    });
}

View View::enabled(Flag enabled) const
{
    return with([=](Element &element) {
        element.bind(enabled, [&element, wasEnabled = true](bool isEnabled) mutable {
            // Disabling is added and taken away in steps of one, so only real changes may pass.
            // Starting from true, the values false, false, true add 1, nothing, then -1, and an
            // initial true adds nothing.
            if (std::exchange(wasEnabled, isEnabled) != isEnabled)
                element.addDisabling(isEnabled ? -1 : 1);
        });
    });
}

View View::disabled(Flag disabled) const
{
    return enabled(isNot(std::move(disabled)));
}

View View::onAppear(Action action) const
{
    return with([=](Element &element) { Appearance::follow(element, action, {}); });
}

View View::onDisappear(Action action) const
{
    return with([=](Element &element) { Appearance::follow(element, {}, action); });
}

View View::onSize(std::function<void(QSize)> handler) const
{
    return with([=](Element &element) {
        Watcher &watcher = element.watch([&element, handler](Watcher &) { handler(element.size()); });
        element.intercept([&watcher](QEvent &event) {
            // The handler is run by the watcher and not within the resize event, and gets the size
            // the element has by then.
            if (event.type() == QEvent::Resize)
                watcher.schedule();
            return false;
        });
    });
}

View View::readSize(State<QSize> size) const
{
    return onSize([size](QSize now) { size.set(now); });
}

View View::onChangeOf(std::function<std::function<bool()>()> makeDetector, Action action) const
{
    return with([=](Element &element) {
        // The detector is made here, once per element, so elements built from the same view each
        // remember their own last value.
        const auto react = [hasChanged = makeDetector(), action](Watcher &watcher) {
            bool changed = false;
            // Only the comparison is tracked; the action runs outside, so what it reads is not
            // part of the tracking.
            watcher.track([&] { changed = hasChanged(); });
            if (changed)
                action();
        };
        // The first run is made by hand: it stores the initial value and starts the tracking,
        // without running the action.
        element.watch(react).react();
    });
}

View View::owning(std::shared_ptr<const void> object) const
{
    return with([object = std::move(object)](Element &element) { element.keep(object); });
}

View View::accessibleName(Text name) const
{
    return with(
        [=](Element &element) { element.bind(name, [&element](const QString &now) { element.setSpokenName(now); }); });
}

View View::accessibleValue(Text value) const
{
    return with([=](Element &element) {
        element.bind(value, [&element](const QString &now) { element.semantics().value = now; });
    });
}

View View::accessibleFraction(Number fraction) const
{
    return with([=](Element &element) {
        element.bind(fraction, [&element](double now) {
            // Out-of-range values are clamped before both uses: 1.3 is reported as 1 and "100%",
            // while 0.256 gives "26%".
            const double within = std::clamp(now, 0.0, 1.0);
            element.semantics().fraction = within;
            element.semantics().value = u"%1%"_s.arg(qRound(within * 100));
            announceValue(element);
        });
    });
}

View View::accessibleRange(Binding<double> value, double minimum, double maximum, double step, Text spoken) const
{
    // Rounds to the nearest step counted from `minimum`, then clamps. From 0 to 10 in steps of 3,
    // 10 becomes 9, while 11 rounds to 12 and is clamped to 10, so the maximum can be reached off
    // the steps.
    const auto held = [=](double wanted) {
        if (step > 0)
            wanted = minimum + std::round((wanted - minimum) / step) * step;
        // std::clamp needs a lower bound no greater than the upper one, so a maximum below the
        // minimum is raised to it.
        return std::clamp(wanted, minimum, std::max(minimum, maximum));
    };
    return accessibleValue(std::move(spoken)).with([=](Element &element) {
        element.semantics().range = ValueRange{.minimum = minimum,
            .maximum = maximum,
            .step = step,
            .current = [value] { return value(); },
            .set =
                [value, held](double wanted) {
                    // NaN would pass through the clamp unchanged and reach the binding, so values
                    // that are not finite are dropped.
                    if (std::isfinite(wanted))
                        value.set(held(wanted));
                }};
        // Announces changes from any source, not only those made through `set`.
        element.bind(Number([value] { return value(); }), [&element](double) { announceValue(element); });
    });
}

View View::role(Role role) const
{
    return with([=](Element &element) { element.semantics().role = role; });
}

View View::selected(Flag selected) const
{
    return with([=](Element &element) {
        element.bind(selected, [&element](bool now) {
            element.semantics().selected = now;
            announceState(element);
        });
    });
}

} // namespace ui
