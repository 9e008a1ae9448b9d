#pragma once

#include "Transport/ReplyGate.h"
#include "standin/Traffic.h"

#include <chrono>
#include <memory>
#include <variant>

namespace standin {

struct Response;

/// Where a test holds a reply: after so many bytes of the body, or before the head.
struct Hold {
    std::optional<std::size_t> offset;
    std::shared_ptr<ReplyGate> gate;
};

struct CutConnection {};

/// The steps in which a connection puts a response on the wire: write these bytes, pause, wait at a hold, or give up.
using Step = std::variant<std::string, std::chrono::milliseconds, Hold, CutConnection>;
using Delivery = std::vector<Step>;

Delivery planDelivery(Response response, std::vector<std::size_t> cuts, std::optional<Hold> hold);

/// `bytes` framed for a chunked body; nothing for no bytes, since an empty chunk would end the body.
std::string chunk(std::string_view bytes);

} // namespace standin
