#include "Platform/Window/Activation.h"

#include "Platform/Window/X11.h"

#include <QWidget>

namespace {

/// Qt asks in the application's name, which window managers refuse while the user works in another one. Here the user
/// has asked, from the tray or a launcher, and the request says so. `messageType` is the atom _NET_ACTIVE_WINDOW.
void activateForUser(xcb_window_t window, xcb_intern_atom_cookie_t messageType)
{
    constexpr quint32 fromUser = 2;
    xcb_connection_t *connection = x11::connection();
    const auto type = x11::owned(xcb_intern_atom_reply(connection, messageType, nullptr));
    if (!type)
        return;
    const xcb_client_message_event_t message{.response_type = XCB_CLIENT_MESSAGE,
        .format = 32,
        .window = window,
        .type = type->atom,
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
    // Asked before the show, whose own calls to the server bring the answer: asked after it, the first frame would
    // wait for the answer.
    xcb_connection_t *connection = x11::connection();
    constexpr std::string_view activeWindow = "_NET_ACTIVE_WINDOW";
    const std::optional<xcb_intern_atom_cookie_t> messageType = connection
        ? std::optional(xcb_intern_atom(connection, 0, activeWindow.size(), activeWindow.data()))
        : std::nullopt;
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
    if (messageType)
        activateForUser(static_cast<xcb_window_t>(window.winId()), *messageType);
}
