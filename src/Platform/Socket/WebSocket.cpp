/*
 * Runs a WebSocket client as coroutines over a connection object from a plug-in. Opening loads the
 * plug-in and the trusted authorities on a worker, then connects; the socket's events wake a
 * waiting sender or feed a stream of texts for the receiver. Whatever ends the connection goes
 * through end(), which records one exception that later sends and receives rethrow. Tasks share
 * ownership of the Connection, so one that is still waiting can finish after the WebSocket is
 * gone.
 */
#include "Platform/Socket/WebSocket.h"

#include "Core/Literals.h"
#include "Core/Stream.h"
#include "Core/Worker.h"
#include "Platform/Configuration.h"
#include "Platform/Http/TransportFailure.h"
#include "Platform/Plugin.h"
#include "Platform/Socket/SocketEngine.h"

namespace {

/// Loaded on first use, on a worker: the sockets' libraries take milliseconds to load.
SocketEngine &socketEngine()
{
    return loadPlugin<SocketEngine>(u"WebSocket"_s);
}

} // namespace

QUrl liveSocketURL()
{
    // The leading slash makes this path replace the one in the configured URL, whose scheme and
    // host stay.
    return configuration().socketURL.resolved(QUrl(u"/api/interviews/live/connect"_s));
}

SocketClosed::SocketClosed(const QString &reason, int closeCode) : Failure(reason), closeCode(closeCode) {}

/// Shared with the tasks that wait on it, so that they may outlive the WebSocket.
class WebSocket::Connection {
public:
    explicit Connection(const QUrl &url) { m_opening.start(open(url)); }

    static Task<> send(std::shared_ptr<Connection> self, std::function<void(SocketConnection &)> write)
    {
        // The first wait covers connecting and earlier messages, the second this message's own
        // departure.
        co_await self->untilDrained();
        write(*self->m_socket);
        co_await self->untilDrained();
    }

    static Task<QByteArray> receive(std::shared_ptr<Connection> self)
    {
        // The stream yields none only after end() has finished it, by which time m_end is set.
        std::optional<QByteArray> message = co_await self->m_texts.next();
        if (!message)
            std::rethrow_exception(self->m_end);
        co_return *std::move(message);
    }

    void close()
    {
        // Opening is cancelled first, so that it does not go on to make a socket after the end.
        // end() comes before the socket's own close, so the reason is taken from the state before
        // it, and a later `ended` event changes nothing.
        m_opening.cancel();
        end();
        if (m_socket)
            m_socket->close();
    }

private:
    Task<> open(QUrl url)
    {
        if (url.scheme() != u"wss")
            co_return end();
        try {
            const auto [engine, trust] = co_await onWorker([file = configuration().caFile] {
                SocketEngine &engine = socketEngine();
                return std::pair(&engine, engine.trust(file));
            });
            m_socket = engine->connect({
                .connected = [this] { m_progress.succeed(); },
                .wrote = [this] { m_progress.succeed(); },
                .text = [this](QByteArray message) { m_texts.sender().send(std::move(message)); },
                .ended = [this] { end(); },
            });
            m_socket->open(url, trust);
        } catch (const Failure &failure) {
            // No connection can be made without the plug-in, which is as if the network were down.
            m_missing = failure.message();
            end();
        }
    }

    bool isDrained() const { return m_socket && m_socket->isDrained(); }

    Task<> untilDrained()
    {
        // An event means only progress, perhaps one of several writes, so the condition is checked
        // again with a fresh Completion each time.
        while (!m_end && !isDrained()) {
            m_progress = {};
            co_await m_progress;
        }
        if (m_end)
            std::rethrow_exception(m_end);
    }

    void end()
    {
        // The first end wins; later calls keep its reason.
        if (m_end)
            return;
        const std::optional<TransportFailure::Kind> certificateFault =
            m_socket ? m_socket->certificateFault() : std::nullopt;
        // As a socket that never opened would say.
        constexpr int normalClosure = 1000;
        const QString reason = m_socket ? m_socket->errorString() : m_missing.value_or(u"Unknown error"_s);
        m_end = certificateFault
            ? std::make_exception_ptr(TransportFailure(*certificateFault))
            : std::make_exception_ptr(SocketClosed(reason, m_socket ? m_socket->closeCode() : normalClosure));
        // m_end must be set before these two wake the receiver and the sender, which rethrow it.
        m_texts.sender().finish();
        m_progress.succeed();
    }

    std::unique_ptr<SocketConnection> m_socket;
    std::optional<QString> m_missing;
    Stream<QByteArray> m_texts;
    Completion<> m_progress;
    /// SocketClosed, or a TransportFailure for a refused certificate.
    std::exception_ptr m_end;
    // Declared last and so destroyed first, before the members that open() uses.
    TaskSlot m_opening;
};

WebSocket::WebSocket(const QUrl &url) : m_connection(std::make_shared<Connection>(url)) {}

WebSocket::~WebSocket()
{
    // Tasks may still hold the Connection, so releasing the pointer alone would not end their
    // wait.
    close();
}

Task<> WebSocket::sendText(QString message)
{
    // The message is captured by value, since the write runs only once the connection is drained.
    return Connection::send(m_connection, [message](SocketConnection &socket) { socket.sendText(message); });
}

Task<> WebSocket::sendBinary(QByteArray message)
{
    return Connection::send(m_connection, [message](SocketConnection &socket) { socket.sendBinary(message); });
}

Task<QByteArray> WebSocket::receiveText()
{
    return Connection::receive(m_connection);
}

void WebSocket::close()
{
    m_connection->close();
}
