/*
 * Computes a SHA-256 in one call to OpenSSL and spells it out in hex, which gives 64 characters
 * for any input.
 */
#include "Support/Digest.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace standin {

std::string digestOf(std::string_view bytes)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available.");
    constexpr std::string_view hex = "0123456789abcdef";
    std::string text;
    for (unsigned int index = 0; index < length; ++index) {
        // The high half comes first: the byte 0xa7 gives "a" and then "7".
        text += hex[digest[index] >> 4];
        text += hex[digest[index] & 0xf];
    }
    return text;
}

} // namespace standin
