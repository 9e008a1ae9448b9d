/*
 * Turns a response into the ordered steps that a connection carries out: head, body parts, pauses
 * and an optional hold. Cuts and the hold are offsets into the body as a whole, not into a piece,
 * and framing bytes do not count. Nothing is written here; the plan is complete before the first
 * byte leaves.
 */
#include "Transport/Delivery.h"

#include "Service/Response.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace standin {
namespace {

/// Long enough that the client usually reads the two sides of a cut separately.
constexpr std::chrono::milliseconds pauseAtCut{2};
constexpr int noContent = 204;

std::string head(const Response &response, bool chunked, std::size_t length)
{
    // The reason phrase is empty, but the space before it is still part of the status line.
    std::string text = "HTTP/1.1 " + std::to_string(response.status) + " \r\n";
    for (const auto &[name, value] : response.headers)
        text += name + ": " + value + "\r\n";
    if (chunked)
        text += "Transfer-Encoding: chunked\r\n";
    else if (response.status != noContent)
        text += "Content-Length: " + std::to_string(length) + "\r\n";
    return text + "\r\n";
}

} // namespace

std::string chunk(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    // The size is hexadecimal: 26 bytes are announced as 1a.
    std::ostringstream framed;
    framed << std::hex << bytes.size() << "\r\n" << bytes << "\r\n";
    return std::move(framed).str();
}

Delivery planDelivery(Response response, std::vector<std::size_t> cuts, std::optional<Hold> hold)
{
    std::size_t length = 0;
    for (const Response::Piece &piece : response.pieces)
        length += piece.bytes.size();

    const bool heldInBody = hold && hold->offset;
    // A hold in the body lets a test add bytes of its own, so the length cannot be announced in
    // the head.
    const bool chunked = response.pieces.size() > 1 || heldInBody;
    // An offset past the end holds after the last byte.
    const std::size_t holdOffset = heldInBody ? std::min(*hold->offset, length) : std::string::npos;
    std::set<std::size_t> stops(cuts.begin(), cuts.end());
    // The npos entry guarantees that upper_bound below finds a stop.
    stops.insert({holdOffset, std::string::npos});

    Delivery steps;
    if (hold && !heldInBody)
        steps.emplace_back(*hold);
    steps.emplace_back(head(response, chunked, length));
    // The loop checks for the hold only after writing a part, so offset 0, or an empty body, is
    // handled here.
    if (holdOffset == 0)
        steps.emplace_back(*hold);

    std::size_t written = 0;
    for (const Response::Piece &piece : response.pieces) {
        if (piece.pause.count() > 0)
            steps.emplace_back(piece.pause);
        for (std::string_view rest = piece.bytes; !rest.empty();) {
            // With a cut at 3 and a piece of 10 bytes, the first part has 3 bytes and the second
            // 7, because substr shortens the huge distance to npos.
            const std::string_view part = rest.substr(0, *stops.upper_bound(written) - written);
            steps.emplace_back(chunked ? chunk(part) : std::string(part));
            rest.remove_prefix(part.size());
            written += part.size();
            // A hold replaces the pause of a cut at the same offset.
            if (written == holdOffset)
                steps.emplace_back(*hold);
            else if (stops.contains(written))
                steps.emplace_back(pauseAtCut);
        }
    }
    if (chunked)
        steps.emplace_back("0\r\n\r\n");
    return steps;
}

} // namespace standin
