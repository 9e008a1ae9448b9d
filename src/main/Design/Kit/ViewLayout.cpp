/*
 * Turns layout modifiers into layers on an Element: a bound value is written into its layer, and
 * `invalidate()` follows so that the layout takes notice. The width and height family goes through
 * the two `framed()` helpers, which differ only in whether they get a whole Frame or one number
 * for chosen limits. `spacing()` and `align()` set a container instead, and `overlay()` and
 * `underlay()` wrap the view in a new Pile.
 */
#include "Design/Engine/Stack.h"

namespace ui {
namespace {

View framed(const View &view, Bound<Frame> limits)
{
    return view.with([limits = std::move(limits)](Element &element) {
        // The layer is added once, while the callback is made, and held by reference for every
        // later change. The element must therefore keep its layers at a fixed address.
        element.bind(limits, [&element, &layer = element.addLayer(Layer::Kind::Frame)](const Frame &now) {
            layer.frame = now;
            element.invalidate();
        });
    });
}

/// A frame with some of its limits set to `points`.
View framed(const View &view, Bound<int> points, std::vector<int Frame::*> limits, Align alignment)
{
    // The number is read inside the function, so a changing bound is read anew each time.
    // `width(200)` lists both limits and yields minWidth = maxWidth = 200; limits not listed keep
    // the defaults of Frame.
    const auto frame = [=] {
        Frame made{.align = alignment};
        for (const auto limit : limits)
            made.*limit = points();
        return made;
    };
    // A constant is worked out once, here; otherwise the function itself becomes the bound.
    return framed(view, points.isConstant() ? Bound<Frame>(frame()) : Bound<Frame>(frame));
}

// Spacing or aligning anything but a Container is a programming error and ends the program through
// `qFatal()`.
Container &asContainer(Element &element)
{
    auto *container = dynamic_cast<Container *>(&element);
    if (!container)
        qFatal("spacing() and align() are for stacks and groups");
    return *container;
}

// Children are added from back to front, so `other` goes in first for an underlay and last for an
// overlay. In both cases `setBase()` gets the view that was modified, never the one added to it.
View piled(const View &base, const View &other, bool above, Align alignment)
{
    return View::fromElement([=](Element *parent) {
        auto *pile = new Pile(parent);
        pile->setAlignment(alignment);
        if (!above)
            pile->add(other);
        pile->setBase(pile->add(base.asOneElement()));
        if (above)
            pile->add(other);
        return pile;
    });
}

} // namespace

View View::spacing(Bound<int> points) const
{
    return with([=](Element &element) {
        element.bind(points, [&container = asContainer(element)](int now) { container.setSpacing(now); });
    });
}

View View::align(Align alignment) const
{
    return with([=](Element &element) { asContainer(element).setAlignment(alignment); });
}

View View::padding(int all) const
{
    return padding(all, all);
}

View View::padding(int horizontal, int vertical) const
{
    return padding(horizontal, vertical, horizontal, vertical);
}

View View::padding(int left, int top, int right, int bottom) const
{
    return padding(QMargins(left, top, right, bottom));
}

View View::padding(Bound<QMargins> margins) const
{
    return with([=](Element &element) {
        element.bind(margins, [&element, &layer = element.addLayer(Layer::Kind::Padding)](const QMargins &now) {
            layer.margins = now;
            element.invalidate();
        });
    });
}

View View::frame(Bound<int> width, Bound<int> height, Align alignment) const
{
    // Adds two layers, the width first and the height around it. `this->` is needed because the
    // parameters hide the methods of the same name.
    return this->width(std::move(width), alignment).height(std::move(height), alignment);
}

View View::frame(Frame limits) const
{
    return framed(*this, limits);
}

View View::frame(std::function<Frame()> limits) const
{
    return framed(*this, std::move(limits));
}

View View::width(Bound<int> points, Align alignment) const
{
    return framed(*this, std::move(points), {&Frame::minWidth, &Frame::maxWidth}, alignment);
}

View View::height(Bound<int> points, Align alignment) const
{
    return framed(*this, std::move(points), {&Frame::minHeight, &Frame::maxHeight}, alignment);
}

View View::minWidth(Bound<int> points, Align alignment) const
{
    return framed(*this, std::move(points), {&Frame::minWidth}, alignment);
}

View View::minHeight(Bound<int> points, Align alignment) const
{
    return framed(*this, std::move(points), {&Frame::minHeight}, alignment);
}

View View::maxWidth(Bound<int> points, Align alignment) const
{
    return framed(*this, std::move(points), {&Frame::maxWidth}, alignment);
}

View View::maxHeight(Bound<int> points, Align alignment) const
{
    return framed(*this, std::move(points), {&Frame::maxHeight}, alignment);
}

View View::fillWidth(Align alignment) const
{
    // Only the maximum is raised; no minimum is set, so the view may still be narrower.
    return maxWidth(unbounded, alignment);
}

View View::fillHeight(Align alignment) const
{
    return maxHeight(unbounded, alignment);
}

View View::fill(Align alignment) const
{
    return frame({.maxWidth = unbounded, .maxHeight = unbounded, .align = alignment});
}

View View::widthUpTo(int points) const
{
    // The cap is a plain number that never changes, so it is written straight into the layer
    // without a binding.
    return with([points](Element &element) { element.addLayer(Layer::Kind::WidthCap).frame.maxWidth = points; });
}

View View::fixedWidth() const
{
    return with([](Element &element) { element.addLayer(Layer::Kind::IdealWidth); });
}

View View::fixedHeight() const
{
    return with([](Element &element) { element.addLayer(Layer::Kind::IdealHeight); });
}

View View::layoutPriority(int priority) const
{
    return with([=](Element &element) { element.setPriority(priority); });
}

View View::offset(Bound<int> x, Bound<int> y) const
{
    // Both coordinates are read in one function, so a change of either gives a whole point: x
    // going from 0 to 4 with y at 2 sets the offset (4, 2).
    const Bound<QPoint> shift = [=] { return QPoint(x(), y()); };
    return with([=](Element &element) { element.bind(shift, [&element](QPoint now) { element.setOffset(now); }); });
}

View View::overlay(View above, Align alignment) const
{
    return piled(*this, above, true, alignment);
}

View View::underlay(View below, Align alignment) const
{
    return piled(*this, below, false, alignment);
}

} // namespace ui
