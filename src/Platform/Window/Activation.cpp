#include "Platform/Window/Activation.h"

#include "Platform/Window/X11.h"

#include <QWidget>

namespace {

/// Qt asks in the application's name, which window managers refuse while the user works in another one. Here the user
/// has asked, from the tray or a launcher, and the request says so.
void activateForUser(xcb_window_t window)
{
    constexpr quint32 fromUser = 2;
    xcb_connection_t *connection = x11::connection();
    const xcb_client_message_event_t message{.response_type = XCB_CLIENT_MESSAGE,
        .format = 32,
        .window = window,
        .type = x11::atom("_NET_ACTIVE_WINDOW"),
        .data = {.data32 = {fromUser, XCB_CURRENT_TIME}}};
    xcb_send_event(connection, false, x11::rootWindow(),
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

} // namespace

void bringForward(QWidget &window)
{
    if (window.isActiveWindow() && window.isVisible() && !window.isMinimized())
        return;
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
    if (x11::connection())
        activateForUser(static_cast<xcb_window_t>(window.winId()));
}
