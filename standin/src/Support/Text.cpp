/*
 * Splits, trims, decodes and fills in text, working on bytes. Where a cut could fall inside a
 * UTF-8 character, leading and streamPieces use boundaryFrom to move it to the next whole one.
 */
#include "Support/Text.h"

#include <algorithm>
#include <charconv>

namespace standin {
namespace {

/// The first code point boundary at or after `offset`.
std::size_t boundaryFrom(std::string_view text, std::size_t offset)
{
    // The bytes of a UTF-8 character after its first have the form 10xxxxxx.
    while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80)
        ++offset;
    return std::min(offset, text.size());
}

} // namespace

std::vector<std::string> split(std::string_view text, std::string_view separator)
{
    std::vector<std::string> parts;
    // Empty parts are kept: "/a" gives an empty part and "a". The separator must not be empty, or
    // the loop would never advance.
    for (auto end = text.find(separator); end != text.npos; end = text.find(separator)) {
        parts.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    parts.emplace_back(text);
    return parts;
}

std::string trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == text.npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

std::string lowercased(std::string_view text)
{
    std::string result(text);
    // Changes ASCII letters only, so the bytes of other UTF-8 characters stay intact.
    for (char &letter : result) {
        if (letter >= 'A' && letter <= 'Z')
            letter = static_cast<char>(letter - 'A' + 'a');
    }
    return result;
}

bool containsIgnoringCase(std::string_view text, std::string_view part)
{
    return lowercased(text).find(lowercased(part)) != std::string::npos;
}

std::string percentDecoded(std::string_view text)
{
    std::string result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        unsigned char byte = 0;
        const char *digits = text.data() + at + 1;
        // Both digits must be there and be hex: "%41" becomes "A", while "%4" and "%zz" are copied
        // as they are.
        if (text[at] == '%' && at + 2 < text.size()
            && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            result += static_cast<char>(byte);
            at += 2;
        } else {
            result += text[at];
        }
    }
    return result;
}

std::string leading(std::string_view text, std::size_t count)
{
    std::size_t end = 0;
    // Each round moves past one character: for "né!" and a count of 2, end goes from 0 to 1 and
    // then to 3, as "é" has two bytes.
    for (; count > 0 && end < text.size(); --count)
        end = boundaryFrom(text, end + 1);
    return std::string(text.substr(0, end));
}

std::string headline(std::string_view text)
{
    // Without any other character the search gives npos, which min turns into the whole length.
    text.remove_prefix(std::min(text.find_first_not_of("# \t\r\n"), text.size()));
    return trimmed(text.substr(0, text.find('\n')));
}

std::vector<std::string> streamPieces(std::string_view text)
{
    constexpr std::size_t chineseWordBytes = 6;
    const auto isAscii = [](char byte) { return static_cast<unsigned char>(byte) < 0x80; };

    std::vector<std::string> pieces;
    while (!text.empty()) {
        // Starting at 1 takes at least one byte each time and leaves a space at the front of the
        // next word: "Hello big world" gives "Hello", " big" and " world".
        std::size_t end = 1;
        // Text without spaces is cut as well: from 6 bytes on, which is two Chinese characters of
        // 3 bytes, a byte that is not ASCII ends the piece.
        while (end < text.size() && text[end] != ' ' && (end < chineseWordBytes || isAscii(text[end])))
            ++end;
        // After a leading space, byte 6 lies inside the second Chinese character, so the cut moves
        // on to 7.
        end = boundaryFrom(text, end);
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return pieces;
}

std::string filled(std::string_view pattern, Placeholders values)
{
    std::string result;
    while (!pattern.empty()) {
        const std::string_view name = pattern[0] == '{' ? pattern.substr(1, pattern.find('}') - 1) : "";
        const auto value = std::ranges::find(values, name, &Placeholders::value_type::first);
        if (value == values.end()) {
            // A brace whose name is not known is copied as plain text, and the search goes on
            // right behind it.
            result += pattern[0];
            pattern.remove_prefix(1);
        } else {
            result += value->second;
            // The 2 stands for the braces: "{who}" removes 3 + 2 characters. The value went
            // straight to the result, so braces inside it are not replaced again.
            pattern.remove_prefix(std::min(name.size() + 2, pattern.size()));
        }
    }
    return result;
}

} // namespace standin
