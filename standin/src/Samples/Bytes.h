/*
 * Turns integers into byte strings of a given width and back, for the binary formats of the
 * samples.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace standin {

/// `value` in `size` bytes, the most significant first.
inline std::string bigEndian(std::uint64_t value, std::size_t size = 4)
{
    std::string bytes(size, '\0');
    // Fills from the last byte backwards. 8004 becomes 00 00 1F 44, and whatever exceeds `size`
    // bytes is cut off at the top.
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte, value >>= 8)
        *byte = static_cast<char>(value & 0xFF);
    return bytes;
}

inline std::string littleEndian(std::uint64_t value, std::size_t size)
{
    const std::string bytes = bigEndian(value, size);
    return {bytes.rbegin(), bytes.rend()};
}

inline std::uint64_t readBigEndian(std::string_view bytes)
{
    // Empty input yields 0; beyond eight bytes only the last eight count.
    std::uint64_t value = 0;
    for (const char byte : bytes)
        value = value << 8 | static_cast<unsigned char>(byte);
    return value;
}

inline std::uint64_t readLittleEndian(std::string_view bytes)
{
    return readBigEndian(std::string(bytes.rbegin(), bytes.rend()));
}

} // namespace standin
