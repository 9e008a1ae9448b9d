/*
 * Collects the events of a streamed response, each with the pause that Pace gives its kind. Calls
 * to add and write append in order, and done closes the stream.
 */
#include "Service/Streams.h"

#include "Support/Text.h"

namespace standin {

using namespace std::chrono_literals;

Pace::Pace(const Options &options) : word(options.paced ? 30ms : 0ms), step(options.paced ? 450ms : 0ms) {}

EventStream::EventStream(const Options &options) : m_pace(options), m_response(Reply::events({})) {}

EventStream &EventStream::add(std::string_view type, json::value data)
{
    m_response.pieces.push_back({event(type, wireText(std::move(data))), m_pace.step});
    return *this;
}

EventStream &EventStream::write(std::string_view text)
{
    // Serializing escapes line breaks, so each piece stays on one data line.
    for (const std::string &piece : streamPieces(text))
        m_response.pieces.push_back({event("content", json::serialize(json::string_view(piece))), m_pace.word});
    return *this;
}

Response EventStream::done(json::value data)
{
    m_response.pieces.push_back({data.is_null() ? "data: [DONE]\n\n" : event("done", wireText(std::move(data)))});
    // Moves the response out, so the stream is used up after this call.
    return std::move(m_response);
}

} // namespace standin
