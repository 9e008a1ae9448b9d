/*
 * Builds views that scroll one way or both, and the handle that moves a scroll area from outside.
 * Each build makes a new ScrollView, which on layout measures its content against the viewport,
 * tells its ScrollArea base the length and places the content shifted back by the scroll position.
 * Copies of a Scroller share one Link, and their calls go to the area last attached to it.
 * Scrolling both ways uses a QScrollArea instead and takes no ScrollOptions.
 */
#include "Design/Kit/Scrolling.h"

#include "Design/Engine/ScrollArea.h"
#include "Design/Kit/Content.h"
#include "Design/Kit/Stacks.h"

#include <QPointer>
#include <QScrollArea>

namespace ui {
namespace {

class ScrollView final : public ScrollArea {
public:
    // The base is constructed first, so viewport() can serve as the parent. The column or row
    // yields one element even for a group or the empty view, so m_content is not null.
    ScrollView(Element *parent, Axis direction, const View &content, const ScrollOptions &options)
        : ScrollArea(parent, direction, options),
          m_content((direction == Axis::Vertical ? column({content}) : row({content})).build(viewport()))
    {}

private:
    bool isVertical() const { return direction() == Axis::Vertical; }

    QSize contentSize(int viewportWidth) const
    {
        const Extent widths = m_content->widthRange();
        // Sideways, content gets at least its ideal width: a viewport of 300 and an ideal of 500
        // give 500 or more.
        const int width = std::max(widths.within(viewportWidth), isVertical() ? 0 : widths.ideal);
        return {width, m_content->heightRange(width).ideal};
    }

    Extent measureWidth() override { return Extent::flexible(m_content->widthRange().ideal); }

    Extent measureHeight(int width) override
    {
        const int height = contentSize(width).height();
        return isVertical() ? Extent::flexible(height) : Extent::fixed(height);
    }

    void arrangeContent() override
    {
        const QSize size = contentSize(viewport()->width());
        // Reads position() anew on each call, so a second call picks up a position that has moved
        // since the first.
        const auto placeContent = [&] {
            carryContent();
            m_content->place({isVertical() ? QPoint(0, -position()) : QPoint(-position(), 0), size});
        };
        setContentLength(isVertical() ? size.height() : size.width());
        placeContent();
        // A row can only be revealed once the first placement has given it its geometry for this
        // size. Revealing may move the position, hence the second placement.
        if (target()) {
            if (const Element *found = rowWithKey(target()->key))
                reveal(*found, target()->anchor);
            placeContent();
        }
    }

    const Element *rowWithKey(const QString &key) const
    {
        // Searches all descendants and takes the first match. isHidden() is about the widget
        // itself, so rows in a window that is not yet shown still count.
        for (const QWidget *widget : m_content->findChildren<QWidget *>()) {
            const auto *element = dynamic_cast<const Element *>(widget);
            if (element && element->semantics().key == key && !element->isHidden())
                return element;
        }
        return nullptr;
    }

    Element *m_content;
};

class PanningArea final : public QScrollArea {
public:
    explicit PanningArea(const View &content)
    {
        setFrameShape(QFrame::NoFrame);
        setAlignment(Qt::AlignCenter);
        setWidget(host(content));
        // Must follow setWidget(), which turns the widget's background filling on.
        widget()->setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
    }

private:
    bool viewportEvent(QEvent *event) override
    {
        // The area is not widgetResizable, so the content has to be resized here when its size
        // hint changes.
        if (event->type() == QEvent::LayoutRequest)
            widget()->resize(widget()->sizeHint());
        return QScrollArea::viewportEvent(event);
    }
};

} // namespace

struct Scroller::Link {
    // Becomes null when the area is destroyed, which turns later calls on the handle into no-ops.
    QPointer<ScrollArea> area;
};

Scroller::Scroller() : m_link(std::make_shared<Link>()) {}

void Scroller::attach(ScrollArea *area) const
{
    m_link->area = area;
}

void Scroller::scrollToTop() const
{
    if (m_link->area)
        m_link->area->scrollTo(0);
}

void Scroller::scrollToBottom() const
{
    if (m_link->area)
        m_link->area->scrollToEnd();
}

void Scroller::scrollTo(const QString &key, std::optional<Align> anchor) const
{
    if (m_link->area)
        m_link->area->scrollToRow(key, anchor);
}

View scroll(View content, ScrollOptions options)
{
    return View::fromElement([=](Element *parent) { return new ScrollView(parent, Axis::Vertical, content, options); });
}

View horizontalScroll(View content, ScrollOptions options)
{
    return View::fromElement(
        [=](Element *parent) { return new ScrollView(parent, Axis::Horizontal, content, options); });
}

View scrollBothWays(View content)
{
    return embed([=](Element &) { return new PanningArea(content); }).fill();
}

} // namespace ui
