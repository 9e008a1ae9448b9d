#pragma once

#include "Transport/Peer.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

// Shared by the files that speak to Asio and Beast, which are slow to compile; nothing else includes it.
namespace standin {

namespace asio = boost::asio;
using TlsStream = asio::ssl::stream<asio::ip::tcp::socket>;
using asio::awaitable;
using asio::use_awaitable;

/// These two serve a connection until it ends.
void serveHttp(TlsStream stream, const Handlers &handlers);
void serveWebSocket(TlsStream stream, Request upgrade, const Handlers &handlers);

/// Ends a connection without a word, even when a child process has inherited its descriptor.
inline void cut(asio::ip::tcp::socket &socket)
{
    boost::system::error_code ignored;
    socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

inline awaitable<void> pauseFor(std::chrono::milliseconds duration)
{
    asio::steady_timer timer(co_await asio::this_coro::executor, duration);
    co_await timer.async_wait(use_awaitable);
}

/// Lets one coroutine sleep until something that it depends on has changed.
class Bell {
public:
    explicit Bell(const asio::any_io_executor &executor) : m_timer(executor, asio::steady_timer::time_point::max()) {}

    void ring() { m_timer.cancel(); }

    awaitable<void> rung()
    {
        boost::system::error_code cancelled;
        co_await m_timer.async_wait(asio::redirect_error(use_awaitable, cancelled));
    }

private:
    asio::steady_timer m_timer;
};

} // namespace standin
