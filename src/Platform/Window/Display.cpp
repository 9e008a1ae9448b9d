#include "Platform/Window/Display.h"

#include "Platform/Window/X11.h"

#include <QBackingStore>
#include <QRegion>
#include <QWidget>

void sendQueuedDrawing()
{
    if (xcb_connection_t *server = x11::connection())
        xcb_flush(server);
}

void awaitDisplayReads(QWidget &window, const QRegion &area)
{
    QBackingStore *store = window.backingStore();
    if (!x11::connection() || !store || area.isEmpty())
        return;
    // An empty paint: the store makes sure that the server no longer reads its picture there, and nothing is drawn.
    store->beginPaint(area);
    store->endPaint();
}

void sendPaintedAhead(QWidget &window, const QRegion &area)
{
    QBackingStore *store = window.backingStore();
    xcb_connection_t *server = x11::connection();
    if (!server || !store || area.isEmpty())
        return;
    // A scroll by nothing: the store first brings its server-side copy up to date with what was painted there.
    store->scroll(area, 0, 0);
    xcb_flush(server);
}
