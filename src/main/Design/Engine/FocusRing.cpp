/*
 * Draws the focus ring either within the element's own painting or, for a bare element, as a
 * separate widget in an ancestor. Both paths ask the same two predicates, so an element gets one
 * or the other. The separate ring is a single shared widget, placed anew after layout.
 */
#include "Design/Engine/FocusRing.h"

#include "Design/Engine/ScrollArea.h"

#include <QApplication>
#include <QPainter>

namespace ui {
namespace {

constexpr double ringWidth = 2;
constexpr double bareRadius = 6;
constexpr QMargins outerMargins(5, 4, 5, 4);

void paintRing(QPainter &painter, QRect bounds, double radius)
{
    const Layer ring{.kind = Layer::Kind::Border, .bounds = bounds, .radius = radius, .lineWidth = ringWidth};
    painter.setRenderHint(QPainter::Antialiasing);
    // Resets the opacity that the painter brings, so that a dimmed element still shows a full
    // ring.
    painter.setOpacity(1);
    ring.paint(painter, Theme::focusRing.resolve());
}

class OuterRing final : public QWidget {
public:
    explicit OuterRing(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

private:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintRing(painter, rect(), bareRadius);
    }
};

bool wearsRing(const Element &element)
{
    return element.showsFocus() && element.hasFocus() && element.parentElement();
}

bool isBare(const Element &element)
{
    return !element.surface() && !dynamic_cast<const ScrollArea *>(&element);
}

} // namespace

void paintInnerFocusRing(QPainter &painter, const Element &element)
{
    if (wearsRing(element) && !isBare(element))
        paintRing(painter, element.surfaceRect(), element.surface() ? element.surface()->radius : bareRadius);
}

void placeOuterFocusRing()
{
    // As a child of its ground the ring dies with it, and the QPointer then turns null.
    static QPointer<QWidget> ring;
    const auto *focused = dynamic_cast<const Element *>(QApplication::focusWidget());
    if (!focused || !wearsRing(*focused) || !isBare(*focused)) {
        delete ring.data();
        return;
    }
    // Like a shadow, it lies in the nearest ancestor that has room for it.
    QRect area = focused->geometry() + outerMargins;
    // The area starts in the parent's coordinates, and each step up adds the ground's position: a
    // corner at -5, -4 in a parent at 20, 10 becomes 15, 6.
    Element *ground = focused->parentElement();
    for (; !ground->confinesShadows() && !ground->rect().contains(area); ground = ground->parentElement())
        area.translate(ground->pos());

    if (ring && ring->parentWidget() != ground)
        delete ring.data();
    if (!ring)
        ring = new OuterRing(ground);
    // The search may end at a ground that confines shadows but cannot hold the whole area, so the
    // ring is cut at its edge.
    ring->setGeometry(area & ground->rect());
    ring->raise();
    ring->show();
}

} // namespace ui
