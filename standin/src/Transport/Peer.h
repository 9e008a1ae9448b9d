#pragma once

#include "Transport/Delivery.h"

namespace standin {

/// The client's end of a WebSocket. What is sent, closing and dropping included, happens in the order of the calls.
class Peer {
public:
    virtual ~Peer() = default;

    virtual void sendText(std::string message, std::chrono::milliseconds pause = {}) = 0;
    virtual void sendBinary(std::string message) = 0;
    virtual void close(int code) = 0;
    virtual void drop() = 0;
    virtual void setReading(bool reading) = 0;
};

/// Hears what happens on one WebSocket. Its `Peer` is valid until `closed`.
class SocketListener {
public:
    virtual ~SocketListener() = default;

    virtual void receiveText(std::string message) = 0;
    virtual void receiveBinary(std::string message) = 0;
    virtual void closed(std::optional<int> clientCode) = 0;
};

/// What the transport asks of the service behind it.
struct Handlers {
    std::function<Delivery(Request)> request;
    /// An upgrade that is not accepted is answered like any other request.
    std::function<bool(const Request &)> acceptsUpgrade;
    std::function<std::shared_ptr<SocketListener>(Request, Peer &)> socket;
};

} // namespace standin
