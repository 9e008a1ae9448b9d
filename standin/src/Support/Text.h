#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace standin {

std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string trimmed(std::string_view text);
std::string lowercased(std::string_view text);
bool containsIgnoringCase(std::string_view text, std::string_view part);
std::string percentDecoded(std::string_view text);

/// The first `count` code points of UTF-8 text.
std::string leading(std::string_view text, std::size_t count);

/// The first line that holds anything, without its heading marks.
std::string headline(std::string_view text);

/// Cuts UTF-8 text into pieces of about a word, the way a model or a recogniser hands it out.
std::vector<std::string> streamPieces(std::string_view text);

using Placeholders = std::initializer_list<std::pair<std::string_view, std::string>>;

/// Replaces each `{name}` in `pattern`.
std::string filled(std::string_view pattern, Placeholders values);

} // namespace standin
