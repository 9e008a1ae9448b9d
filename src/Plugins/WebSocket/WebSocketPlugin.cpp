#include "Platform/Plugin.h"
#include "Platform/Socket/SocketEngine.h"

#include <QFile>
#include <QPointer>
#include <QSslSocket>
#include <QWebSocket>

#include <algorithm>
#include <array>
#include <mutex>

#include <netinet/in.h>
#include <netinet/tcp.h>

namespace {

// The kernel would otherwise queue megabytes, a minute of audio, before a stalled peer shows.
constexpr int unsentBytesInKernel = 16 * 1024;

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

class QtSocketConnection final : public SocketConnection {
public:
    explicit QtSocketConnection(SocketEvents events) : m_events(std::move(events))
    {
        QObject::connect(m_socket, &QWebSocket::connected, &m_context, [this] { becomeConnected(); });
        QObject::connect(m_socket, &QWebSocket::bytesWritten, &m_context, [this] { m_events.wrote(); });
        // Told before the handshake is given up, which then ends the connection as any other failure would.
        QObject::connect(m_socket, &QWebSocket::sslErrors, &m_context,
            [this](const QList<QSslError> &errors) { m_certificateFault = ::certificateFault(errors); });
        QObject::connect(m_socket, &QWebSocket::textMessageReceived, &m_context,
            [this](const QString &message) { m_events.text(message.toUtf8()); });
        // Queued, because Qt may not have parsed the peer's last words yet when it reports the end.
        QObject::connect(
            m_socket, &QWebSocket::disconnected, &m_context, [this] { m_events.ended(); }, Qt::QueuedConnection);
        QObject::connect(
            m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), &m_context,
            [this] { m_events.ended(); }, Qt::QueuedConnection);
    }

    // Closed by its owner by now; what the socket still has to say to its peer, it says after this returns.
    ~QtSocketConnection() override { m_socket->deleteLater(); }

    void open(const QUrl &url, std::shared_ptr<const void> trust) override
    {
        m_socket->setSslConfiguration(*static_cast<const QSslConfiguration *>(trust.get()));
        m_socket->open(url);
    }

    void sendText(const QString &message) override
    {
        m_socket->sendTextMessage(message);
        m_socket->flush();
    }

    void sendBinary(const QByteArray &message) override
    {
        m_socket->sendBinaryMessage(message);
        m_socket->flush();
    }

    // QWebSocket accepts any amount at once, so only its transport can tell whether a message has left.
    bool isDrained() const override
    {
        return m_transport && m_transport->bytesToWrite() == 0 && m_transport->encryptedBytesToWrite() == 0;
    }

    void close() override
    {
        if (m_socket->state() == QAbstractSocket::ConnectedState)
            m_socket->close(QWebSocketProtocol::CloseCodeGoingAway);
        else
            m_socket->abort();
    }

    std::optional<TransportFailure::Kind> certificateFault() const override { return m_certificateFault; }
    QString errorString() const override { return m_socket->errorString(); }
    int closeCode() const override { return int(m_socket->closeCode()); }

private:
    void becomeConnected()
    {
        m_transport = m_socket->findChild<QSslSocket *>();
        ::setsockopt(int(m_transport->socketDescriptor()), IPPROTO_TCP, TCP_NOTSENT_LOWAT, &unsentBytesInKernel,
            sizeof unsentBytesInKernel);
        m_events.connected();
    }

    SocketEvents m_events;
    QWebSocket *m_socket = new QWebSocket;
    QPointer<QSslSocket> m_transport;
    std::optional<TransportFailure::Kind> m_certificateFault;
    QObject m_context;
};

class QtSocketEngine final : public SocketEngine {
public:
    // Each connection asks again, and a session that keeps reconnecting would otherwise parse every authority anew
    // each time, and leave the heap of the thread that did so the larger for it. The same file with the same contents
    // gives the same authorities.
    std::shared_ptr<const void> trust(const QString &caFile) override
    {
        QByteArray authorities;
        if (QFile file(caFile); !caFile.isEmpty() && file.open(QIODevice::ReadOnly))
            authorities = file.readAll();
        const std::lock_guard lock(m_trustMutex);
        if (m_trust && m_trustedFile == caFile && m_trustedAuthorities == authorities)
            return m_trust;
        auto tls = std::make_shared<QSslConfiguration>(QSslConfiguration::defaultConfiguration());
        if (!caFile.isEmpty())
            tls->setCaCertificates(QSslConfiguration::systemCaCertificates() + QSslCertificate::fromData(authorities));
        m_trustedFile = caFile;
        m_trustedAuthorities = authorities;
        m_trust = std::move(tls);
        return m_trust;
    }

    std::unique_ptr<SocketConnection> connect(SocketEvents events) override
    {
        return std::make_unique<QtSocketConnection>(std::move(events));
    }

private:
    std::mutex m_trustMutex;
    QString m_trustedFile;
    QByteArray m_trustedAuthorities;
    std::shared_ptr<const QSslConfiguration> m_trust;
};

} // namespace

QUORVANTA_PLUGIN(SocketEngine, QtSocketEngine)
