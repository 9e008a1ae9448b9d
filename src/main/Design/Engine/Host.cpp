#include "Design/Engine/Host.h"

#include "Design/DesktopAppearance.h"
#include "Design/Engine/Accessibility.h"
#include "Design/Engine/Focus.h"
#include "Design/Engine/FocusRing.h"
#include "Design/Engine/InputMethod.h"
#include "Design/Engine/Shadow.h"
#include "Design/Engine/StillPointer.h"
#include "Design/Icons/CachedPicture.h"
#include "Platform/Memory.h"

#include <QBackingStore>
#include <QMouseEvent>

namespace ui {

namespace {

/// A window's first frame is the first to write to its backing store, a new image of some megabytes, each page of
/// which costs a fault at its first write: milliseconds of that frame. The store is made as the window is shown, at the
/// size that the frame paints, and a drawing thread brings its pages in while the content is built and laid out. Should
/// the store be made anew before the thread comes to it, no harm is done: bringing pages in writes nothing.
void prepareBackingStore(QWidget &window)
{
    QBackingStore *store = window.backingStore();
    if (!store || store->size() == window.size())
        return;
    store->resize(window.size());
    QPaintDevice *device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return;
    const QImage &image = *static_cast<QImage *>(device);
    if (image.isNull())
        return;
    workAhead([pixels = const_cast<uchar *>(image.constBits()), bytes = image.sizeInBytes()] {
        bringInPages(pixels, bytes);
    });
}

} // namespace

Host::Host(QWidget *parent) : Pile(nullptr), m_layout([this](Watcher &) { layOutAll(); }, Watcher::Stage::Layout)
{
    DesktopAppearance::install();
    installAccessibility();
    installIBusScaling();
    setParent(parent);
}

Host::~Host()
{
    dismantle();
}

QSize Host::sizeHint() const
{
    const int width = const_cast<Host *>(this)->widthRange().ideal;
    return {width, heightForWidth(width)};
}

bool Host::hasHeightForWidth() const
{
    return const_cast<Host *>(this)->heightRange(width()).max < unbounded;
}

int Host::heightForWidth(int width) const
{
    return const_cast<Host *>(this)->heightRange(width).ideal;
}

void Host::layoutRequested()
{
    m_layout.schedule();
}

void Host::layOutAll()
{
    layOut();
    Shadow::followCasters(*this);
    placeOuterFocusRing();
    reviewHover();
    // A view that fills its room needs nothing of a Qt layout, which would measure all of it again at another width.
    const bool fills = heightRange(width()).max == unbounded && widthRange().max == unbounded;
    if (isWindow() || fills)
        return;
    const QSize wanted(widthRange().ideal, heightForWidth(width()));
    if (std::exchange(m_announcedSize, wanted) != wanted)
        updateGeometry();
}

void Host::resizeEvent(QResizeEvent *)
{
    layOutAll();
}

void Host::showEvent(QShowEvent *event)
{
    layOutAll();
    if (isWindow() && !event->spontaneous())
        prepareBackingStore(*this);
    // Qt would otherwise hand the focus to the first button, where a stray Return presses it.
    if (!window()->focusWidget())
        setFocus();
}

void Host::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && isAncestorOf(window()->focusWidget()))
        setFocus(Qt::MouseFocusReason);
    event->ignore();
}

bool Host::focusNextPrevChild(bool next)
{
    // Qt also asks when the focused widget is hidden or disabled, which must not light up some other control.
    const QWidget *current = window()->focusWidget();
    if (current && (!current->isVisible() || !current->isEnabled()))
        setFocus();
    else
        moveFocus(*window(), next);
    return true;
}

QWidget *host(const View &view, QWidget *parent)
{
    auto *root = new Host(parent);
    root->add(view);
    return root;
}

} // namespace ui
