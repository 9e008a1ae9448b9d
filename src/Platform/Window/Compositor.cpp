#include "Platform/Window/Compositor.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <memory>

namespace {

template <class Reply> auto owned(Reply *reply)
{
    return std::unique_ptr<Reply, decltype(&std::free)>(reply, &std::free);
}

} // namespace

bool hasCompositor()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return true;
    xcb_connection_t *server = x11->connection();
    constexpr std::string_view selection = "_NET_WM_CM_S0";
    const auto atom =
        owned(xcb_intern_atom_reply(server, xcb_intern_atom(server, 0, selection.size(), selection.data()), nullptr));
    if (!atom)
        return false;
    const auto owner = owned(xcb_get_selection_owner_reply(server, xcb_get_selection_owner(server, atom->atom), nullptr));
    return owner && owner->owner != XCB_NONE;
}
