/*
 * Picks one fault at random for a response and returns the delivery that shows it. Refusal, damage
 * and distortion change the response before planDelivery frames it, so the HTTP framing stays
 * correct; a delay or a cut is inserted into the finished steps. Every choice draws from the one
 * generator, so the same seed and the same sequence of calls repeat the same faults.
 */
#include "Transport/Mischief.h"

#include "Service/Response.h"

#include <array>
#include <limits>

namespace standin {
namespace {

constexpr std::size_t longestDelayMilliseconds = 4000;
constexpr std::size_t longTextBytes = 3000;
constexpr std::size_t mostDamagedBytes = 8;
/// One value in so many is replaced, so that most of a distorted reply is still understood.
constexpr std::size_t valuesPerDistortion = 8;
constexpr std::array refusals{400, 401, 402, 403, 404, 409, 413, 429, 500, 503};

enum class Fault { delay, cut, refusal, damage, distortion };
// Repeated entries are weights: a delay and a distortion each have 2 chances in 7, the others 1.
constexpr std::array faults{
    Fault::delay, Fault::delay, Fault::cut, Fault::refusal, Fault::damage, Fault::distortion, Fault::distortion};

} // namespace

Delivery Mischief::spoil(Response response)
{
    const Fault fault = faults[below(faults.size())];
    if (fault == Fault::refusal)
        response = Reply::refusal(refusals[below(refusals.size())], "The stand-in refuses on a whim.");
    // Damages a single piece; a response without a body goes out unchanged.
    if (fault == Fault::damage && !response.pieces.empty())
        damageBytes(response.pieces[below(response.pieces.size())].bytes);
    if (fault == Fault::distortion) {
        for (Response::Piece &piece : response.pieces)
            distortLine(piece.bytes);
    }

    Delivery steps = planDelivery(std::move(response), {}, {});
    // Points at an existing step, so the insertion lands before it and never after the last one.
    // There is at least the head, so the limit is not 0. Only one of the two insertions below can
    // run, which matters because inserting invalidates the iterator.
    const auto somewhere = steps.begin() + static_cast<std::ptrdiff_t>(below(steps.size()));
    if (fault == Fault::delay)
        steps.emplace(somewhere, std::chrono::milliseconds(below(longestDelayMilliseconds)));
    if (fault == Fault::cut)
        steps.emplace(somewhere, CutConnection{});
    return steps;
}

std::size_t Mischief::below(std::size_t limit)
{
    // The limit must be above 0; the result is at most one less.
    return m_random() % limit;
}

void Mischief::damageBytes(std::string &bytes)
{
    if (bytes.empty())
        return;
    // Replaces 0 to 7 bytes, and may hit the same place twice.
    for (std::size_t left = below(mostDamagedBytes); left > 0; --left)
        bytes[below(bytes.size())] = static_cast<char>(m_random());
    // Half of the time the end is lost as well, at least one byte of it.
    if (below(2) == 0)
        bytes.resize(below(bytes.size()));
}

/// Finds the JSON in a whole body, an event or a line of a hint, and leaves what frames it.
void Mischief::distortLine(std::string &line)
{
    const std::size_t start = line.find_first_of("{[");
    if (start == line.npos)
        return;
    // JSON ends at the line break: in an event, the "data: " before it and the blank line after it
    // survive. Without a line break the length is huge, and substr and replace stop at the end of
    // the text.
    const std::size_t length = line.find('\n', start) - start;
    boost::system::error_code failure;
    json::value value = json::parse(line.substr(start, length), failure);
    // Text that only looks like JSON is left alone.
    if (failure)
        return;
    distort(value);
    line.replace(start, length, json::serialize(value));
}

void Mischief::distort(json::value &value)
{
    // Children come first, so a list that is doubled afterwards repeats values that may already be
    // odd.
    if (json::object *record = value.if_object()) {
        for (auto &member : *record)
            distort(member.value());
    } else if (json::array *list = value.if_array()) {
        for (json::value &item : *list)
            distort(item);
    }
    if (below(valuesPerDistortion) == 0)
        value = oddValueLike(value);
}

/// Of the same type, since the application refuses any other before it looks at the value.
json::value Mischief::oddValueLike(const json::value &value)
{
    using Limits = std::numeric_limits<std::int64_t>;
    // The value itself is the only choice for an object or null, which therefore stay as they are.
    json::array choices{value};
    if (value.is_string()) {
        choices = {"", " \n", "same", std::string(longTextBytes, 'W'), "../../%1 <b>&",
            "\u202E👩‍👩‍👧\n\n```\n| a |"};
    } else if (value.is_double()) {
        // Tested before is_number, which is also true of doubles; the next branch is thus for
        // integers.
        choices = {0.0, -1.5, std::numeric_limits<double>::max()};
    } else if (value.is_number()) {
        choices = {0, -1, Limits::max(), Limits::min()};
    } else if (value.is_bool()) {
        choices = {true, false};
    } else if (const json::array *list = value.if_array()) {
        // The list [1,2] becomes either empty or [1,2,1,2].
        json::array twice = *list;
        twice.insert(twice.end(), list->begin(), list->end());
        choices = {json::array(), twice};
    }
    return choices[below(choices.size())];
}

} // namespace standin
