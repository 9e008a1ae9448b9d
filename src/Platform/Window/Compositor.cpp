/*
 * Asks the X server whether anyone owns the compositing manager's selection; without an X
 * connection it assumes a compositor.
 */
#include "Platform/Window/Compositor.h"

#include "Platform/Window/X11.h"

bool hasCompositor()
{
    xcb_connection_t *server = x11::connection();
    if (!server)
        return true;
    const auto request = xcb_get_selection_owner(server, x11::atom("_NET_WM_CM_S0"));
    const auto reply = x11::owned(xcb_get_selection_owner_reply(server, request, nullptr));
    return reply && reply->owner != XCB_NONE;
}
