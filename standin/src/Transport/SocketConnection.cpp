/*
 * Runs one WebSocket with two coroutines on the same executor: serve accepts the upgrade and reads
 * messages for the listener, while writeQueued sends what the Peer methods have queued. Bells wake
 * them when the queue, the reading state or the end of the connection changes. Nothing is locked,
 * so the Peer methods must be called on the connection's thread. Once reading fails, the listener
 * hears closed and the writer is told to stop.
 */
#include "Transport/Connections.h"

#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>

namespace standin {
namespace {

namespace beast = boost::beast;

/// Small and fixed, so that a client's writes back up soon after the reading stalls.
constexpr int receiveBufferSize = 64 << 10;

/// One coroutine reads messages for the listener; another works through the queue of what is to be sent.
class SocketConnection : public Peer, public std::enable_shared_from_this<SocketConnection> {
public:
    explicit SocketConnection(TlsStream stream)
        : m_socket(std::move(stream)), m_queued(m_socket.get_executor()), m_resumed(m_socket.get_executor())
    {}

    awaitable<void> serve(Request upgrade, const Handlers *handlers)
    {
        co_await accept(upgrade);
        // Created only after the handshake has succeeded. What the listener sends already at this
        // point waits in the queue until the writer starts.
        const auto listener = handlers->socket(std::move(upgrade), *this);
        // The writer holds its own pointer, since it may still be busy when serve returns.
        asio::co_spawn(
            m_socket.get_executor(), [self = shared_from_this()] { return self->writeQueued(); }, asio::detached);
        co_await readMessages(listener);

        // Stays none when the client left without a close frame, which the listener sees as
        // nullopt.
        const int code = m_socket.reason().code;
        listener->closed(code == beast::websocket::close_code::none ? std::nullopt : std::optional(code));
        // The ring wakes a writer that sleeps on an empty queue; without it, the writer would keep
        // the connection alive.
        m_ended = true;
        m_queued.ring();
    }

    void sendText(std::string message, std::chrono::milliseconds pause) override
    {
        enqueue({.kind = Outgoing::Kind::text, .message = std::move(message), .pause = pause});
    }
    void sendBinary(std::string message) override
    {
        enqueue({.kind = Outgoing::Kind::binary, .message = std::move(message)});
    }
    void close(int code) override { enqueue({.kind = Outgoing::Kind::close, .code = code}); }
    void drop() override { enqueue({.kind = Outgoing::Kind::drop}); }

    void setReading(bool reading) override
    {
        // Takes effect between messages: a read that is already under way still delivers its
        // message.
        m_reading = reading;
        m_resumed.ring();
    }

private:
    struct Outgoing {
        enum class Kind { text, binary, close, drop };
        Kind kind;
        std::string message = {};
        std::chrono::milliseconds pause = {};
        int code = 0;
    };

    awaitable<void> accept(Request upgrade)
    {
        // The upgrade was read by the HTTP connection, so Beast gets it rebuilt from the stored
        // target and headers; 11 means HTTP/1.1.
        beast::http::request<beast::http::empty_body> request(beast::http::verb::get, upgrade.target, 11);
        for (const auto &[name, value] : upgrade.headers)
            request.insert(name, value);
        // Reaches through the TLS stream to the TCP socket.
        m_socket.next_layer().next_layer().set_option(asio::socket_base::receive_buffer_size(receiveBufferSize));
        co_await m_socket.async_accept(request, use_awaitable);
    }

    awaitable<void> readMessages(std::shared_ptr<SocketListener> listener)
    {
        for (beast::flat_buffer buffer;; buffer.clear()) {
            // Checked again after each ring, because pausing rings the bell too.
            while (!m_reading)
                co_await m_resumed.rung();
            beast::error_code failure;
            co_await m_socket.async_read(buffer, asio::redirect_error(use_awaitable, failure));
            // A close by either side and a broken connection both end up here.
            if (failure)
                co_return;
            // Tells the kind of the message just read, so it is asked before the next read.
            if (m_socket.got_text())
                listener->receiveText(beast::buffers_to_string(buffer.data()));
            else
                listener->receiveBinary(beast::buffers_to_string(buffer.data()));
        }
    }

    void enqueue(Outgoing outgoing)
    {
        m_queue.push_back(std::move(outgoing));
        m_queued.ring();
    }

    awaitable<void> writeQueued()
    {
        while (!m_ended) {
            // One message at a time, as Beast allows no second write while one is pending.
            if (m_queue.empty()) {
                co_await m_queued.rung();
            } else {
                co_await write(std::move(m_queue.front()));
                // Messages queued during the write went to the back, so the front is still the one
                // just sent.
                m_queue.pop_front();
            }
        }
    }

    awaitable<void> write(Outgoing outgoing)
    {
        // Holds up everything queued behind this message too, which preserves the order.
        if (outgoing.pause.count() > 0)
            co_await pauseFor(outgoing.pause);
        switch (outgoing.kind) {
        case Outgoing::Kind::text:
        case Outgoing::Kind::binary:
            // Sets the kind for the write that follows.
            m_socket.text(outgoing.kind == Outgoing::Kind::text);
            co_await m_socket.async_write(asio::buffer(outgoing.message), use_awaitable);
            break;
        case Outgoing::Kind::close:
            // A paused reader would sleep on and never notice the end, so the listener would not
            // hear closed. The drop below resumes it for the same reason.
            setReading(true);
            co_await m_socket.async_close(static_cast<std::uint16_t>(outgoing.code), use_awaitable);
            break;
        case Outgoing::Kind::drop:
            setReading(true);
            // Closing the socket makes the pending read fail, which ends the reader.
            cut(m_socket.next_layer().next_layer());
            break;
        }
    }

    // The false leaves out support for compressed messages.
    beast::websocket::stream<TlsStream, false> m_socket;
    Bell m_queued, m_resumed;
    std::deque<Outgoing> m_queue;
    bool m_reading = true;
    bool m_ended = false;
};

} // namespace

void serveWebSocket(TlsStream stream, Request upgrade, const Handlers &handlers)
{
    // Taken before the stream is moved into the connection.
    const auto executor = stream.get_executor();
    const auto connection = std::make_shared<SocketConnection>(std::move(stream));
    // The handlers are captured by reference and must outlive the connection, whereas the
    // connection and the upgrade are owned by the lambda.
    asio::co_spawn(
        executor,
        [connection, upgrade = std::move(upgrade), &handlers] { return connection->serve(upgrade, &handlers); },
        asio::detached);
}

} // namespace standin
