#pragma once

#include "Core/Literals.h"
#include "support/StandinFixture.h"
#include "support/Testing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslConfiguration>
#include <QSslSocket>

// The stand-in's own tests speak to it without the application's client, so that neither vouches for the other.

inline QJsonDocument parsed(const standin::Reply &reply)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(reply.body));
}

inline std::string plain(const QJsonValue &text)
{
    return text.toString().toStdString();
}

inline QSslConfiguration trusting(const standin::Server &server)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromData(QByteArray::fromStdString(server.authorityPem())));
    return tls;
}

/// One request on a connection of its own, and the bytes that come back.
class RawExchange {
public:
    RawExchange(const standin::Server &server, const std::string &line, const std::string &token = {},
        const std::string &body = {})
    {
        QObject::connect(&socket, &QSslSocket::readyRead, [this] { received += socket.readAll().toStdString(); });
        socket.setSslConfiguration(trusting(server));
        socket.connectToHostEncrypted(u"127.0.0.1"_s, server.port());
        socket.write(
            QByteArray::fromStdString(line + " HTTP/1.1\r\nContent-Type: application/json\r\nAuthorization: Bearer "
                + token + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body));
    }

    bool isCut() const { return socket.state() == QAbstractSocket::UnconnectedState; }

    /// Waits for a small reply that is not streamed.
    standin::Reply reply()
    {
        const auto body = [this] {
            return received.substr(std::min(received.find("\r\n\r\n"), received.size())).erase(0, 4);
        };
        if (!waitUntil([&] { return !body().empty(); }))
            return {0};
        return {std::stoi(received.substr(received.find(' '))), {}, body()};
    }

    std::string received;
    QSslSocket socket;
};
