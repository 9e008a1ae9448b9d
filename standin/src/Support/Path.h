#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

struct Request;

/// Matches a request against "METHOD /path/*/pattern", where the method is optional and `*` is one segment. The result
/// holds the decoded segments that stood for `*`.
std::optional<std::vector<std::string>> matchRoute(std::string_view route, const Request &request);

/// Like `matchRoute`, but the empty route selects every request.
bool selects(std::string_view route, const Request &request);

} // namespace standin
