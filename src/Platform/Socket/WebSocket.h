#pragma once

#include "Core/Failure.h"
#include "Core/Task.h"

#include <QUrl>

#include <memory>

/// The connection could not be made, broke, or was closed by either side.
class SocketClosed : public Failure {
public:
    SocketClosed(const QString &reason, int closeCode);

    int closeCode; ///< The code that the peer closed with; 1000 (normal) when it gave none.
};

/// The service's live endpoint, which serves both transcription and the teleprompter's pairing.
QUrl liveSocketURL();

/// One client connection over TLS, trusting the system's authorities and the configured one. It starts to connect when
/// made and closes when destroyed. One task may send while another receives; both end in `SocketClosed`, or in the
/// `TransportFailure` that says why the server's certificate was refused, as an HTTPS request would.
class WebSocket {
public:
    explicit WebSocket(const QUrl &url);
    ~WebSocket();
    Q_DISABLE_COPY_MOVE(WebSocket)

    /// A send waits for the connection, and then until the message has left for the network. A peer that stops reading
    /// therefore holds the sender up, and nothing piles up in here.
    Task<> sendText(QString message);
    Task<> sendBinary(QByteArray message);

    /// The next text message, in UTF-8. Those that arrived before the end are still delivered. Binary messages
    /// are dropped.
    Task<QByteArray> receiveText();

    /// Closes with "going away" (1001).
    void close();

private:
    class Connection;
    std::shared_ptr<Connection> m_connection;
};
