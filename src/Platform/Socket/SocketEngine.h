#pragma once

#include "Platform/Http/TransportFailure.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

/// What one connection tells its owner, on the main thread. None is called from within a call of the owner's, and none
/// once the connection is destroyed.
struct SocketEvents {
    std::function<void()> connected;
    /// Some of what was sent has left for the network.
    std::function<void()> wrote;
    /// A text message, in UTF-8.
    std::function<void(QByteArray)> text;
    /// Closed by either side, broken, or never made.
    std::function<void()> ended;
};

/// One client connection over TLS, on the main thread. It closes when destroyed.
class SocketConnection {
public:
    virtual ~SocketConnection() = default;

    /// Starts to connect, trusting the authorities of `SocketEngine::trust`.
    virtual void open(const QUrl &url, std::shared_ptr<const void> trust) = 0;
    /// Each message is handed to the transport at once, however much is still to leave.
    virtual void sendText(const QString &message) = 0;
    virtual void sendBinary(const QByteArray &message) = 0;
    /// Connected, and all that was sent has left for the network.
    virtual bool isDrained() const = 0;
    /// Closes with "going away" (1001) if connected, and gives up connecting otherwise.
    virtual void close() = 0;

    /// Why the server's certificate was refused, the gravest reason of several, if it was.
    virtual std::optional<TransportFailure::Kind> certificateFault() const = 0;
    virtual QString errorString() const = 0;
    /// The code that the peer closed with; 1000 (normal) when it gave none.
    virtual int closeCode() const = 0;
};

/// What the "WebSocket" plug-in provides. Qt's sockets bring ten libraries with them, Kerberos and the proxy
/// library among them, which only a live session and the teleprompter's pairing need.
class SocketEngine {
public:
    virtual ~SocketEngine() = default;
    /// The system's authorities, and those of `caFile` unless it is empty. Reads the disk; callable on any thread.
    virtual std::shared_ptr<const void> trust(const QString &caFile) = 0;
    virtual std::unique_ptr<SocketConnection> connect(SocketEvents events) = 0;
};
