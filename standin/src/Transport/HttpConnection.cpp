/*
 * Serves HTTP/1.1 over TLS on one connection: handshake, then read a request, get its delivery
 * from the handlers and carry out the steps, until the socket is closed or an upgrade hands the
 * stream over. A step may be a hold, where the coroutine sleeps on a bell and obeys orders that a
 * test gives through a ReplyGate from another thread. Everything except the gate is touched only
 * on the connection's executor, so the wake callback merely posts there.
 */
#include "Transport/Connections.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>

namespace standin {
namespace {

namespace http = boost::beast::http;

/// Well above the largest recording, so that the endpoint is the one to refuse a file that is too large.
constexpr std::uint64_t bodyLimit = 256 << 20;
constexpr std::size_t readSize = 64 << 10;

/// Reads requests one after another and carries out the delivery planned for each. A failure on the wire is thrown,
/// which ends the coroutine and with it the connection.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(TlsStream stream, const Handlers &handlers)
        : m_stream(std::move(stream)), m_handlers(handlers), m_bell(m_stream.get_executor())
    {
        // Beast sizes its reads by the free capacity of the buffer, so the reserve spares large
        // uploads many tiny reads.
        m_buffer.reserve(readSize);
    }

    ~HttpConnection()
    {
        // A gate that is still set means that the connection ended before its hold was settled,
        // and the test learns of it here.
        if (m_gate)
            m_gate->abandoned = true;
        leaveGate();
    }

    awaitable<void> serve()
    {
        co_await m_stream.async_handshake(TlsStream::server, use_awaitable);
        while (m_stream.next_layer().is_open()) {
            Request request = co_await read();
            if (m_handlers.acceptsUpgrade(request)) {
                // The stream is moved away, so this coroutine must not touch it again.
                serveWebSocket(std::move(m_stream), std::move(request), m_handlers);
                co_return;
            }
            co_await deliver(m_handlers.request(std::move(request)));
        }
    }

private:
    awaitable<Request> read()
    {
        // The parser is new for each request, while the buffer stays, since it may already hold
        // the start of the next one.
        http::request_parser<http::string_body> parser;
        parser.body_limit(bodyLimit);
        co_await http::async_read_header(m_stream, m_buffer, parser, use_awaitable);
        auto &message = parser.get();
        // Such a client may wait for this line before it sends the body, so the header has to be
        // read on its own first.
        if (message[http::field::expect] == "100-continue")
            co_await carryOut("HTTP/1.1 100 Continue\r\n\r\n");
        co_await http::async_read(m_stream, m_buffer, parser, use_awaitable);

        Request request{message.method_string(), message.target(), {}, std::move(message.body())};
        for (const auto &field : message)
            request.headers.emplace_back(field.name_string(), field.value());
        co_return request;
    }

    awaitable<void> deliver(Delivery steps)
    {
        // Known from the start, so that a client that leaves before the hold is noticed too.
        for (const Step &step : steps) {
            if (const Hold *hold = std::get_if<Hold>(&step))
                m_gate = hold->gate;
        }
        for (Step &step : steps) {
            // After a cut the remaining steps are skipped. Each step is moved into a parameter of
            // carryOut, which keeps it alive in the coroutine while the operation runs.
            if (m_stream.next_layer().is_open())
                co_await std::visit([this](auto &what) { return carryOut(std::move(what)); }, step);
        }
    }

    awaitable<void> carryOut(std::string bytes)
    {
        co_await asio::async_write(m_stream, asio::buffer(bytes), use_awaitable);
    }

    awaitable<void> carryOut(std::chrono::milliseconds pause) { return pauseFor(pause); }

    awaitable<void> carryOut(CutConnection)
    {
        cut(m_stream.next_layer());
        co_return;
    }

    awaitable<void> carryOut(Hold hold)
    {
        using Action = ReplyGate::Order::Action;
        enterGate();
        while (!hold.gate->abandoned) {
            // Orders are taken before sleeping, so one given before the hold was reached is not
            // missed. A ring is posted to this executor and cannot slip in between an empty take
            // and the wait.
            const auto order = hold.gate->take();
            if (!order) {
                co_await m_bell.rung();
            } else if (order->action == Action::send) {
                co_await carryOut(chunk(order->bytes));
            } else {
                // Comes before the cancel and the cut, so that neither the pending wait nor the
                // destructor reports an abandoned reply after the test has settled it.
                leaveGate();
                if (order->action == Action::drop)
                    break;
                // Ends the wait for the client to leave; otherwise its next request would complete
                // it, and the handler would keep the connection alive until then.
                m_stream.next_layer().cancel();
                co_return;
            }
        }
        cut(m_stream.next_layer());
    }

    void enterGate()
    {
        // Runs on the giver's thread with the gate locked, so it only posts. The weak pointer
        // keeps a gate held by a test from prolonging the connection's life.
        m_gate->onOrder([weak = weak_from_this(), executor = m_stream.get_executor()] {
            asio::post(executor, [weak] {
                if (const auto self = weak.lock())
                    self->m_bell.ring();
            });
        });
        // A client that waits for a reply sends nothing, except that it is leaving.
        m_stream.next_layer().async_wait(asio::socket_base::wait_read, [self = shared_from_this()](auto cancelled) {
            if (!cancelled && self->m_gate) {
                self->m_gate->abandoned = true;
                self->m_bell.ring();
            }
        });
        // Set last, so that a test that sees it finds the callback and the wait in place.
        m_gate->reached = true;
    }

    void leaveGate()
    {
        // The exchange makes a second call harmless. Clearing the callback takes the gate's lock,
        // so no wake is still running afterwards.
        if (const auto gate = std::exchange(m_gate, nullptr))
            gate->onOrder(nullptr);
    }

    TlsStream m_stream;
    // Belongs to the listener and must outlive the connection.
    const Handlers &m_handlers;
    Bell m_bell;
    boost::beast::flat_buffer m_buffer;
    std::shared_ptr<ReplyGate> m_gate;
};

} // namespace

void serveHttp(TlsStream stream, const Handlers &handlers)
{
    // Fetched before the stream is moved from.
    const auto executor = stream.get_executor();
    const auto connection = std::make_shared<HttpConnection>(std::move(stream), handlers);
    // The lambda's copy of the pointer keeps the connection alive until serve ends.
    asio::co_spawn(executor, [connection] { return connection->serve(); }, asio::detached);
}

} // namespace standin
