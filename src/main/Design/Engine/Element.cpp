#include "Design/Engine/Element.h"

#include "Design/Engine/Accessibility.h"
#include "Design/Engine/InputMethod.h"
#include "Design/Engine/StillPointer.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QScopedValueRollback>

#include <cmath>

namespace ui {
namespace {

/// What a layer's new bounds change of what it paints: only its lower edge, with the corners there, when nothing else
/// of it moved or depends on its height; otherwise all it covered and covers. Layers that paint nothing change nothing.
QRect changedByResize(const Layer &layer, QRect before)
{
    if (!layer.isPainted() && layer.kind != Layer::Kind::Clip)
        return {};
    const QRect now = layer.bounds;
    const int edge = static_cast<int>(std::ceil(layer.radius + layer.lineWidth)) + 2;
    const bool onlyLowerEdge = before.topLeft() == now.topLeft() && before.width() == now.width()
        && layer.stops.isEmpty() && layer.dash <= 0 && std::min(before.height(), now.height()) > 2 * edge;
    if (!onlyLowerEdge)
        return before | now;
    return {QPoint(now.left() - 1, std::min(before.bottom(), now.bottom()) - edge),
        QPoint(now.right() + 1, std::max(before.bottom(), now.bottom()) + 1)};
}

} // namespace

void resizeKeepingContents(QWidget &widget, QRect bounds, bool keepsContents)
{
    // Only for the moment of the change: Qt keeps a list of the widgets that have the attribute, and goes through it
    // as widgets come, go and change size.
    widget.setAttribute(Qt::WA_StaticContents, keepsContents);
    widget.setGeometry(bounds);
    widget.setAttribute(Qt::WA_StaticContents, false);
}

Element::Element(Element *parent) : QWidget(parent), m_parent(parent)
{
    // Qt announces a disabled newcomer from QWidget's constructor, and would go on describing it as a bare widget.
    if (!isEnabled())
        forgetAccessibleInterface(*this);
}

Element::~Element()
{
    dismantle();
}

void Element::dismantle()
{
    m_handlers.clear();
    m_watchers.clear();
    // One at a time: a child may take siblings with it, its shadow or the items of its group.
    while (auto *child = findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
    m_outlineCover = nullptr;
    // In the order of the modifiers, so that what was kept further out outlives what was kept further in.
    for (auto &object : m_kept)
        object.reset();
}

Watcher &Element::watch(std::function<void(Watcher &)> react)
{
    return *m_watchers.emplace_back(std::make_unique<Watcher>(std::move(react)));
}

void Element::setSpokenName(const QString &name)
{
    setAccessibleName(name);
    spokenNameChanged();
}

void Element::keep(std::shared_ptr<const void> object)
{
    m_kept.push_back(std::move(object));
}

void Element::intercept(std::function<bool(QEvent &)> handler)
{
    m_handlers.push_back(std::move(handler));
}

// Qt sends no leave event to the widgets that a menu opened over.
void Element::endStaleHovers()
{
    static QPointer<Element> lastEntered;
    for (QWidget *widget = std::exchange(lastEntered, this); widget && !widget->isAncestorOf(this);
        widget = widget->parentWidget()) {
        if (auto *element = dynamic_cast<Element *>(widget); element && element->m_hovered) {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(element, &leave);
        }
    }
}

bool Element::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        endStaleHovers();
        if (const auto *enter = dynamic_cast<const QEnterEvent *>(event))
            notePointerEntering(*this, *enter);
        setHovered(true);
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        setHovered(false);
        break;
    case QEvent::Move:
        inputMethodFollows(*this);
        break;
    case QEvent::EnabledChange:
        m_pressed = false;
        inkChanged();
        break;
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            m_showsFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        [[fallthrough]];
    }
    case QEvent::FocusOut:
        if (m_showsFocus)
            rearrange(); // The ring follows the layout.
        break;
    default:
        break;
    }

    if (!m_handlers.empty()) {
        const QPointer<Element> alive(this);
        for (size_t i = m_handlers.size(); i-- > 0;) {
            if (m_handlers[i](*event)) {
                event->accept();
                return true;
            }
            if (!alive)
                return true;
        }
    }
    return QWidget::event(event);
}

Layer &Element::addLayer(Layer::Kind kind)
{
    if (!m_layers)
        m_layers = std::make_unique<std::deque<Layer>>();
    return m_layers->emplace_back(Layer{.kind = kind});
}

const std::deque<Layer> &Element::layers() const
{
    static const std::deque<Layer> none;
    return m_layers ? *m_layers : none;
}

const Layer *Element::outermost(Layer::Kind kind) const
{
    const auto found =
        std::find_if(layers().rbegin(), layers().rend(), [&](auto &layer) { return layer.kind == kind; });
    return found != layers().rend() ? &*found : nullptr;
}

const Layer *Element::surface() const
{
    const auto found = std::find_if(layers().rbegin(), layers().rend(), std::mem_fn(&Layer::isPainted));
    return found != layers().rend() ? &*found : nullptr;
}

QRect Element::surfaceRect() const
{
    const Layer *layer = surface();
    return layer ? layer->bounds : rect();
}

Extent Element::contentWidths()
{
    if (!m_wasMeasured) {
        // Only now have all the modifiers around this element been applied.
        textStyleChanged();
        inkChanged();
        m_wasMeasured = true;
    }
    if (!m_widths)
        m_widths = measureWidth();
    return *m_widths;
}

Extent Element::contentHeights(int width)
{
    contentWidths();
    if (!m_heights || m_heightsWidth != width) {
        m_heights = measureHeight(width);
        m_heightsWidth = width;
    }
    return *m_heights;
}

Extent Element::widthsWithin(qsizetype layerCount)
{
    Extent widths = contentWidths();
    for (qsizetype i = 0; i < layerCount; ++i)
        widths = layers()[i].widths(widths);
    return widths;
}

Extent Element::heightsWithin(qsizetype layerCount, int width)
{
    if (layerCount == 0)
        return contentHeights(width);
    const qsizetype inner = layerCount - 1;
    const Layer &layer = layers()[inner];
    return layer.heights(heightsWithin(inner, layer.innerWidth(width, widthsWithin(inner))));
}

Extent Element::widthRange()
{
    return widthsWithin(std::ssize(layers()));
}

Extent Element::heightRange(int width)
{
    return heightsWithin(std::ssize(layers()), width);
}

void Element::place(QRect bounds)
{
    bounds.translate(m_offset);
    m_needsArranging = m_needsArranging || bounds.size() != size();
    if (bounds != geometry())
        resizeKeepingContents(*this, bounds, !drawsContent());
    if (m_needsArranging)
        layOut();
    if (isHidden())
        show();
}

void Element::placeWithin(QRect room, Align alignment)
{
    const int width = widthRange().within(room.width());
    place(aligned({width, heightRange(width).within(room.height())}, room, alignment));
}

void Element::layOut()
{
    m_needsArranging = false;
    contentWidths();
    QRect bounds = rect();
    bool moved = false;
    QRect changed;
    for (qsizetype i = std::ssize(layers()) - 1; i >= 0; --i) {
        Layer &layer = (*m_layers)[i];
        const QRect before = std::exchange(layer.bounds, bounds);
        if (before != bounds) {
            moved = true;
            const QRect repainted = changedByResize(layer, before);
            // A fade blends the colour that was on the screen into the new one. Where the layer moves or changes
            // width, all of it is painted anew and the old look is gone, so the new colour shows at once, rather
            // than the whole layer, and all that lies on it, being painted again at every step of the fade.
            if (layer.isPainted() && layer.progress < 1 && repainted == (before | bounds))
                layer.progress = 1;
            changed |= repainted;
            // A shape's first picture is drawn on a drawing thread while the rest is laid out.
            if (before.isEmpty() && layer.isPainted())
                layer.prepare(resolve(layer.color), devicePixelRatioF());
        }
        const int width = layer.innerWidth(bounds.width(), widthsWithin(i));
        bounds = layer.innerBounds(width, heightsWithin(i, width));
    }
    const bool contentMoved = std::exchange(m_contentRect, bounds) != bounds;
    if (drawsContent() && (contentMoved || moved))
        update();
    else if (!changed.isEmpty())
        update(changed);
    arrange(bounds);
    if (m_outlineCover) {
        m_outlineCover->setGeometry(rect());
        m_outlineCover->raise();
        maskCorners();
    }
}

void Element::invalidate()
{
    // Nothing depends yet on an element that has never been measured.
    for (Element *element = this; element && element->m_wasMeasured;
        element = element->m_isApart ? nullptr : element->m_parent) {
        element->m_widths.reset();
        element->m_heights.reset();
    }
    rearrange();
}

void Element::rearrange()
{
    for (Element *element = this; element && element->m_wasMeasured;
        element = element->m_isApart ? nullptr : element->m_parent) {
        element->m_needsArranging = true;
        if (!element->m_parent)
            element->layoutRequested();
    }
}

void Element::changeApart(const std::function<void()> &change)
{
    const QScopedValueRollback apart(m_isApart, true);
    change();
}

void Element::endFades()
{
    // A fade's animation that is still under way leaves a layer that shows its colour already as it is.
    if (m_layers) {
        for (Layer &layer : *m_layers) {
            if (layer.isPainted() && layer.progress < 1) {
                layer.progress = 1;
                update();
            }
        }
    }
    for (QObject *child : children()) {
        if (auto *element = dynamic_cast<Element *>(child); element && element->m_parent == this)
            element->endFades();
    }
}

void Element::collect(QList<Element *> &items)
{
    if (m_absent)
        hide();
    else
        items.append(this);
}

void Element::setAbsent(bool absent)
{
    if (std::exchange(m_absent, absent) != absent && m_parent)
        m_parent->invalidate();
}

void Element::addDisabling(int reasons)
{
    m_disablings += reasons;
    setEnabled(m_disablings == 0);
}

void Element::setOffset(QPoint offset)
{
    m_offset = offset;
    rearrange();
}

void Element::notifyTree(void (Element::*changed)())
{
    if (!m_wasMeasured)
        return;
    (this->*changed)();
    for (QObject *child : children()) {
        if (auto *element = dynamic_cast<Element *>(child); element && element->m_parent == this)
            element->notifyTree(changed);
    }
}

void Element::restyle(const std::function<void(TextStyle &)> &change)
{
    change(m_style);
    notifyTree(&Element::textStyleChanged);
}

TextStyle Element::textStyle() const
{
    TextStyle style = m_style;
    for (const Element *outer = m_parent; outer; outer = outer->m_parent)
        style.inherit(outer->m_style);
    return style;
}

} // namespace ui
