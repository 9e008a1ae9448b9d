/*
 * Accepts TLS connections on the loopback address and runs them all on a single thread that drives
 * one io_context. Other threads reach the loop's state by posting work to that context, which is
 * why the counter needs no lock. Construction starts accepting before the thread, and destruction
 * stops the context before joining it.
 */
#include "Transport/Listener.h"

#include "Transport/Certificates.h"
#include "Transport/Connections.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <fcntl.h>
#include <thread>

namespace standin {

using asio::ip::tcp;

struct Listener::Loop {
    // Port 0 lets the system choose a free one, so the real number is read back from the acceptor.
    Loop(std::uint16_t wanted, ServerCertificate presented, Handlers given)
        : handlers(std::move(given)),
          acceptor(context, {asio::ip::address_v4::loopback(), wanted}),
          port(acceptor.local_endpoint().port())
    {
        // Keeps child processes from inheriting the descriptor and holding the port open.
        fcntl(acceptor.native_handle(), F_SETFD, FD_CLOEXEC);
        tls.use_certificate_chain(asio::buffer(certificates(presented).server));
        tls.use_private_key(asio::buffer(certificates(presented).serverKey), asio::ssl::context::pem);
        // Gives the context work before run starts, since run returns at once when there is none.
        acceptNext();
        thread = std::jthread([this] { context.run(); });
    }

    // Makes run return. The thread is the last member, so it is destroyed and joined first, while
    // the context still exists.
    ~Loop() { context.stop(); }

    void acceptNext()
    {
        acceptor.async_accept([this](boost::system::error_code failure, tcp::socket socket) {
            if (!failure) {
                ++accepted;
                fcntl(socket.native_handle(), F_SETFD, FD_CLOEXEC);
                // Sends small writes at once instead of gathering them. Passing an error code
                // keeps a failure from throwing on the loop's thread.
                socket.set_option(tcp::no_delay(true), failure);
                serveHttp(TlsStream(std::move(socket), tls), handlers);
            }
            acceptNext();
        });
    }

    // Destroying the context destroys the connections, which refer to the two members before it.
    Handlers handlers;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    asio::io_context context{1};
    tcp::acceptor acceptor;
    const std::uint16_t port;
    std::size_t accepted = 0;
    std::jthread thread;
};

Listener::Listener(std::uint16_t port, ServerCertificate presented, Handlers handlers)
    : m_loop(std::make_unique<Loop>(port, presented, std::move(handlers)))
{}

Listener::~Listener() = default;

std::uint16_t Listener::port() const
{
    return m_loop->port;
}

std::size_t Listener::connectionCount() const
{
    // Blocks until the loop's thread has answered, so calling it on that thread would wait for
    // ever.
    return run([this] { return m_loop->accepted; });
}

void Listener::post(std::function<void()> work) const
{
    asio::post(m_loop->context, std::move(work));
}

void Listener::after(std::chrono::milliseconds delay, std::function<void()> work) const
{
    const auto timer = std::make_shared<asio::steady_timer>(m_loop->context, delay);
    // The handler owns its timer, which would otherwise be destroyed on return and cancel the
    // wait.
    timer->async_wait([timer, work = std::move(work)](boost::system::error_code cancelled) {
        if (!cancelled)
            work();
    });
}

} // namespace standin
