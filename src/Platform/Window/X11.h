#pragma once

#include <QGuiApplication>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace x11 {

/// Null when the application does not run on an X server.
inline xcb_connection_t *connection()
{
    const auto *native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return native ? native->connection() : nullptr;
}

inline xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

/// Takes charge of a reply or an error, which the caller has to free.
template <class T> auto owned(T *reply)
{
    return std::unique_ptr<T, decltype(&std::free)>(reply, &std::free);
}

/// XCB_NONE if the server does not answer.
inline xcb_atom_t atom(std::string_view name)
{
    const auto reply =
        owned(xcb_intern_atom_reply(connection(), xcb_intern_atom(connection(), 0, name.size(), name.data()), nullptr));
    return reply ? reply->atom : XCB_NONE;
}

} // namespace x11
