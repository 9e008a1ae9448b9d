/*
 * Decides whether a request fits a route by comparing method and path segment by segment.
 */
#include "Support/Path.h"

#include "Support/Text.h"
#include "standin/Traffic.h"

namespace standin {

std::optional<std::vector<std::string>> matchRoute(std::string_view route, const Request &request)
{
    const auto pathStart = std::min(route.find('/'), route.size());
    const std::string method = trimmed(route.substr(0, pathStart));
    if (!method.empty() && method != request.method)
        return std::nullopt;

    // Splitting before decoding keeps an encoded slash inside its segment.
    const auto expected = split(route.substr(pathStart), "/");
    // The query is cut off first. A closing slash adds an empty segment, so "/rooms/" does not
    // match "/rooms".
    const auto actual = split(request.target.substr(0, request.target.find('?')), "/");
    if (expected.size() != actual.size())
        return std::nullopt;

    std::vector<std::string> captured;
    for (std::size_t index = 0; index < expected.size(); ++index) {
        std::string segment = percentDecoded(actual[index]);
        if (expected[index] == "*")
            captured.push_back(std::move(segment));
        else if (expected[index] != segment)
            return std::nullopt;
    }
    return captured;
}

bool selects(std::string_view route, const Request &request)
{
    // A match without any "*" is an empty list, which still counts as selected.
    return route.empty() || matchRoute(route, request);
}

} // namespace standin
