/*
 * Draws identifiers and secrets character by character from the system's random device.
 */
#include "Support/Random.h"

#include <random>

namespace standin {

std::string randomText(std::size_t length, std::string_view alphabet)
{
    thread_local std::random_device entropy("/dev/urandom");
    // The alphabet must not be empty, since 0 - 1 would wrap to the largest size.
    std::uniform_int_distribution<std::size_t> index(0, alphabet.size() - 1);
    std::string text;
    while (text.size() < length)
        text += alphabet[index(entropy)];
    return text;
}

std::string newId()
{
    const auto hex = [](std::size_t length) { return randomText(length, "0123456789abcdef"); };
    // The fixed 4 marks a version 4 UUID, and one of 8, 9, a or b its variant.
    return hex(8) + "-" + hex(4) + "-4" + hex(3) + "-" + randomText(1, "89ab") + hex(3) + "-" + hex(12);
}

std::string newSecret()
{
    return randomText(32, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
}

} // namespace standin
