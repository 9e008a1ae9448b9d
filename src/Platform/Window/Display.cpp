#include "Platform/Window/Display.h"

#include "Platform/Window/X11.h"

void sendQueuedDrawing()
{
    if (xcb_connection_t *server = x11::connection())
        xcb_flush(server);
}
