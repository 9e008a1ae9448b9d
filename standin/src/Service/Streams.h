#pragma once

#include "Service/Response.h"
#include "standin/Options.h"

namespace standin {

/// The pause before each piece of streamed text, and before a step that a real service would need time for.
struct Pace {
    explicit Pace(const Options &options);
    std::chrono::milliseconds word, step;
};

/// Builds a response of server-sent events.
class EventStream {
public:
    explicit EventStream(const Options &options);

    EventStream &add(std::string_view type, json::value data);
    /// `text` as a run of "content" events.
    EventStream &write(std::string_view text);
    Response done(json::value data = nullptr);

private:
    Pace m_pace;
    Response m_response;
};

} // namespace standin
