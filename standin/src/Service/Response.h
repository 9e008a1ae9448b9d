#pragma once

#include "Support/Json.h"
#include "standin/Traffic.h"

#include <chrono>
#include <stdexcept>

namespace standin {

/// Thrown by an endpoint to answer with an error status and `{"detail": what()}`.
struct Refusal : std::runtime_error {
    Refusal(int code, const std::string &detail) : std::runtime_error(detail), status(code) {}
    int status;
};

/// What an endpoint answers: a head, and a body in the pieces in which it is written.
struct Response {
    struct Piece {
        std::string bytes;
        std::chrono::milliseconds pause{}; ///< before the piece
    };

    // Implicit, so that an endpoint can return its record or list as it is.
    Response(Reply reply) : status(reply.status), headers(std::move(reply.headers))
    {
        pieces.push_back({std::move(reply.body)});
    }
    Response(Record record) : Response(Reply::json(wireText(std::move(record)))) {}
    Response(json::array list) : Response(Reply::json(wireText(std::move(list)))) {}

    int status;
    Headers headers;
    std::vector<Piece> pieces;
};

inline Response acknowledged()
{
    return Record{{"ok", true}};
}

} // namespace standin
