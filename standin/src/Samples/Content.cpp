/*
 * Serves the compiled-in content files and parses the JSON ones on demand. `content` fetches the
 * text through `contentFile`, reduces it to one language with `inLanguage` and keeps the result
 * for each pair of name and language.
 */
#include "Samples/Content.h"

#include <map>
#include <mutex>

namespace standin {
namespace {

json::value inLanguage(json::value value, Language language)
{
    if (json::array *items = value.if_array()) {
        for (json::value &item : *items)
            item = inLanguage(std::move(item), language);
    } else if (Record *record = value.if_object()) {
        // An object with "en" is a choice between languages, and its other keys are dropped. The
        // chosen value is resolved again, since it may itself name a file.
        if (record->contains("en"))
            return inLanguage(record->at(languageCode(language)), language);
        if (record->contains("file"))
            return json::string(contentFile(std::string(languageCode(language)) + "/" + textOf(*record, "file")));
        for (auto &entry : *record)
            entry.value() = inLanguage(std::move(entry.value()), language);
    }
    return value;
}

} // namespace

std::string_view contentFile(std::string_view path)
{
    static const std::map<std::string_view, std::string_view> files{
#include "ContentFiles.inc"
    };
    return files.at(path);
}

const Record &content(const std::string &name, Language language)
{
    // Each server of a process has a thread of its own.
    static std::mutex mutex;
    static std::map<std::pair<std::string, Language>, Record> parsed;

    const std::lock_guard lock(mutex);
    const std::pair key(name, language);
    // The right side is evaluated first, so a file that is missing or does not parse leaves no
    // empty entry behind.
    if (!parsed.contains(key))
        parsed[key] = inLanguage(json::parse(contentFile(name + ".json")), language).as_object();
    // The reference outlives the lock: a map never moves its entries, and these are not changed
    // once stored.
    return parsed[key];
}

std::string_view languageCode(Language language)
{
    return language == Language::chinese ? "zh" : "en";
}

std::optional<Language> languageWithCode(std::string_view code)
{
    for (const Language language : {Language::english, Language::chinese}) {
        if (languageCode(language) == code)
            return language;
    }
    return std::nullopt;
}

} // namespace standin
