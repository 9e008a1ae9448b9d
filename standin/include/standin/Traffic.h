#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace standin {

using Headers = std::vector<std::pair<std::string, std::string>>;

/// One part of a multipart form. `filename` and `contentType` are empty for a text field.
struct FormPart {
    std::string name, filename, contentType, content;
};

/// An HTTP request exactly as it arrived.
struct Request {
    std::string method;
    std::string target; ///< path and query, still percent-encoded
    Headers headers = {};
    std::string body = {};

    /// The value of a header, whatever the case of its name.
    std::optional<std::string> header(std::string_view name) const;
    /// The decoded value of a query item.
    std::optional<std::string> query(std::string_view name) const;
    /// The parts of a multipart body in their order; none when the body is not a well-formed form.
    std::vector<FormPart> form() const;
    std::optional<FormPart> formPart(std::string_view name) const;
};

/// An HTTP reply: one that a test puts in place of the stand-in's own, or the result of `Server::call`.
struct Reply {
    int status = 200;
    Headers headers = {};
    std::string body = {};

    static Reply json(std::string body, int status = 200);
    /// `{"detail": detail}`, the way the service refuses.
    static Reply refusal(int status, std::string_view detail);
    static Reply bytes(std::string body, std::string contentType, int status = 200);
    /// A "text/event-stream" whose body is `wire` as it stands; see `event`.
    static Reply events(std::string wire);
    /// Newline-delimited JSON whose body is `wire` as it stands, like a hint.
    static Reply lines(std::string wire);
    static Reply redirect(std::string location, int status = 307);
};

/// One server-sent event on the wire: `event("content", R"("Hello")")`, `event("done")`.
std::string event(std::string_view type, std::string_view dataJson = {});

/// What has happened on one WebSocket so far.
struct SocketTraffic {
    Request upgrade = {};
    std::vector<std::string> texts = {};  ///< text messages; the first is the ticket or the pairing code
    std::vector<std::string> frames = {}; ///< binary messages
    bool ready = false;                   ///< the code was accepted and "ready" was sent
    bool open = true;
    std::optional<int> closeCode = {}; ///< the code with which the client closed
};

} // namespace standin
