#include "Design/Engine/Host.h"

#include "Design/DesktopAppearance.h"
#include "Design/Engine/Accessibility.h"
#include "Design/Engine/Focus.h"
#include "Design/Engine/FocusRing.h"
#include "Design/Engine/InputMethod.h"
#include "Design/Engine/Shadow.h"
#include "Design/Engine/StillPointer.h"

#include <QMouseEvent>

namespace ui {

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

void Host::showEvent(QShowEvent *)
{
    layOutAll();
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
