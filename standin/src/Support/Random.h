#pragma once

#include <string>
#include <string_view>

namespace standin {

/// A random UUID in lower case.
std::string newId();

/// 32 unguessable characters that are safe in an address; also the form of a pairing code.
std::string newSecret();

std::string randomText(std::size_t length, std::string_view alphabet);

} // namespace standin
