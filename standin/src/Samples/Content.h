#pragma once

#include "Support/Json.h"
#include "standin/Options.h"

#include <optional>

// The files of standin/content, which are compiled into the library.
namespace standin {

/// A file by its path in that folder; it throws when there is none.
std::string_view contentFile(std::string_view path);

/// The object in "`name`.json", in one language: `{"en": a, "zh": b}` becomes `a` or `b`, and `{"file": path}` the
/// text of that file in the language's own folder.
const Record &content(const std::string &name, Language language);

std::string_view languageCode(Language language);
std::optional<Language> languageWithCode(std::string_view code);

} // namespace standin
