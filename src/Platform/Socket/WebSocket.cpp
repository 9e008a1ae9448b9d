#include "Platform/Socket/WebSocket.h"

#include "Core/Stream.h"
#include "Core/Worker.h"
#include "Platform/Configuration.h"
#include "Platform/Http/TransportFailure.h"

#include <QSslSocket>
#include <QWebSocket>

#include <algorithm>
#include <array>

#include <netinet/in.h>
#include <netinet/tcp.h>

namespace {

// The kernel would otherwise queue megabytes, a minute of audio, before a stalled peer shows.
constexpr int unsentBytesInKernel = 16 * 1024;

/// Reads certificates from the disk.
QSslConfiguration trusting(const QString &caFile)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!caFile.isEmpty())
        tls.setCaCertificates(QSslConfiguration::systemCaCertificates() + QSslCertificate::fromPath(caFile));
    return tls;
}

/// Why the server's certificate was refused, in the terms of the HTTPS transfers, the gravest reason of several first.
TransportFailure::Kind certificateFault(const QList<QSslError> &errors)
{
    using enum TransportFailure::Kind;
    const auto kindOf = [](const QSslError &error) {
        switch (error.error()) {
        case QSslError::CertificateExpired:
        case QSslError::CertificateNotYetValid:
            return expiredCertificate;
        case QSslError::HostNameMismatch:
            return certificateForAnotherHost;
        default:
            return untrustedCertificate;
        }
    };
    for (const auto kind : std::array{untrustedCertificate, expiredCertificate, certificateForAnotherHost}) {
        if (std::ranges::any_of(errors, [&](const QSslError &error) { return kindOf(error) == kind; }))
            return kind;
    }
    return untrustedCertificate;
}

} // namespace

QUrl liveSocketURL()
{
    return configuration().socketURL.resolved(QUrl(u"/api/interviews/live/connect"_s));
}

SocketClosed::SocketClosed(const QString &reason, int closeCode) : Failure(reason), closeCode(closeCode) {}

/// Shared with the tasks that wait on it, so that they may outlive the WebSocket.
class WebSocket::Connection {
public:
    explicit Connection(const QUrl &url)
    {
        QObject::connect(m_socket, &QWebSocket::connected, &m_context, [this] { becomeConnected(); });
        QObject::connect(m_socket, &QWebSocket::bytesWritten, &m_context, [this] { m_progress.succeed(); });
        // Told before the handshake is given up, which then ends the connection as any other failure would.
        QObject::connect(m_socket, &QWebSocket::sslErrors, &m_context,
            [this](const QList<QSslError> &errors) { m_certificateFault = certificateFault(errors); });
        QObject::connect(m_socket, &QWebSocket::textMessageReceived, &m_context,
            [this](const QString &message) { m_texts.sender().send(message.toUtf8()); });
        // Queued, because Qt may not have parsed the peer's last words yet when it reports the end.
        QObject::connect(m_socket, &QWebSocket::disconnected, &m_context, [this] { end(); }, Qt::QueuedConnection);
        QObject::connect(
            m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), &m_context, [this] { end(); },
            Qt::QueuedConnection);
        m_opening.start(open(url));
    }

    ~Connection() { m_socket->deleteLater(); }

    static Task<> send(std::shared_ptr<Connection> self, std::function<void(QWebSocket &)> write)
    {
        co_await self->untilDrained();
        write(*self->m_socket);
        self->m_socket->flush();
        co_await self->untilDrained();
    }

    static Task<QByteArray> receive(std::shared_ptr<Connection> self)
    {
        std::optional<QByteArray> message = co_await self->m_texts.next();
        if (!message)
            std::rethrow_exception(self->m_end);
        co_return *std::move(message);
    }

    void close()
    {
        m_opening.cancel();
        end();
        if (m_socket->state() == QAbstractSocket::ConnectedState)
            m_socket->close(QWebSocketProtocol::CloseCodeGoingAway);
        else
            m_socket->abort();
    }

private:
    Task<> open(QUrl url)
    {
        if (url.scheme() != u"wss")
            co_return end();
        m_socket->setSslConfiguration(co_await onWorker([file = configuration().caFile] { return trusting(file); }));
        m_socket->open(url);
    }

    void becomeConnected()
    {
        m_transport = m_socket->findChild<QSslSocket *>();
        ::setsockopt(int(m_transport->socketDescriptor()), IPPROTO_TCP, TCP_NOTSENT_LOWAT, &unsentBytesInKernel,
            sizeof unsentBytesInKernel);
        m_progress.succeed();
    }

    // QWebSocket accepts any amount at once, so only its transport can tell whether a message has left.
    bool isDrained() const
    {
        return m_transport && m_transport->bytesToWrite() == 0 && m_transport->encryptedBytesToWrite() == 0;
    }

    Task<> untilDrained()
    {
        while (!m_end && !isDrained()) {
            m_progress = {};
            co_await m_progress;
        }
        if (m_end)
            std::rethrow_exception(m_end);
    }

    void end()
    {
        if (m_end)
            return;
        m_end = m_certificateFault
            ? std::make_exception_ptr(TransportFailure(*m_certificateFault))
            : std::make_exception_ptr(SocketClosed(m_socket->errorString(), int(m_socket->closeCode())));
        m_texts.sender().finish();
        m_progress.succeed();
    }

    QWebSocket *m_socket = new QWebSocket;
    QPointer<QSslSocket> m_transport;
    Stream<QByteArray> m_texts;
    Completion<> m_progress;
    std::optional<TransportFailure::Kind> m_certificateFault;
    /// SocketClosed, or a TransportFailure for a refused certificate.
    std::exception_ptr m_end;
    QObject m_context;
    TaskSlot m_opening;
};

WebSocket::WebSocket(const QUrl &url) : m_connection(std::make_shared<Connection>(url)) {}

WebSocket::~WebSocket()
{
    close();
}

Task<> WebSocket::sendText(QString message)
{
    return Connection::send(m_connection, [message](QWebSocket &socket) { socket.sendTextMessage(message); });
}

Task<> WebSocket::sendBinary(QByteArray message)
{
    return Connection::send(m_connection, [message](QWebSocket &socket) { socket.sendBinaryMessage(message); });
}

Task<QByteArray> WebSocket::receiveText()
{
    return Connection::receive(m_connection);
}

void WebSocket::close()
{
    m_connection->close();
}
