#pragma once

#include <string>
#include <string_view>

namespace standin {

/// The SHA-256 of `bytes` in lower-case hex.
std::string digestOf(std::string_view bytes);

} // namespace standin
