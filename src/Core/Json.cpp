/*
 * Works out the keys of a record's fields and what becomes of a value that is missing, null or
 * mistyped. FieldKeys lists the keys to look for without repeats and later picks each field's
 * value among those found, which Field::read then assigns, skips or reports.
 */
#include "Core/Json.h"

namespace json {

namespace {

bool isUpper(char letter)
{
    return letter >= 'A' && letter <= 'Z';
}

bool isLower(char letter)
{
    return letter >= 'a' && letter <= 'z';
}

} // namespace

std::string snakeCase(std::string_view name)
{
    std::string key;
    for (size_t index = 0; index < name.size(); ++index) {
        const char letter = name[index];
        if (!isUpper(letter)) {
            key += letter;
            continue;
        }
        // In "URLText" the T follows a capital but precedes a small letter, so a word starts
        // there: "url_text".
        const bool endsRunOfCapitals = index + 1 < name.size() && isLower(name[index + 1]);
        if (index > 0 && (!isUpper(name[index - 1]) || endsRunOfCapitals))
            key += '_';
        key += static_cast<char>(letter - 'A' + 'a');
    }
    return key;
}

// A key in the rule replaces both names, so the name in code is then not accepted.
detail::Field::Field(std::string_view name, FieldRule rule)
    : m_name(rule.key.empty() ? name : rule.key),
      m_snakeName(rule.key.empty() ? snakeCase(name) : rule.key),
      m_rule(rule)
{}

std::string_view detail::Field::key(Keys keys) const
{
    return keys == Keys::snakeCase ? m_snakeName : m_name;
}

detail::FieldKeys::FieldKeys(std::span<const Field> fields, Keys keys)
{
    const auto placeOf = [this](std::string_view key) {
        const auto found = std::ranges::find(m_keys, key);
        if (found != m_keys.end())
            return std::distance(m_keys.begin(), found);
        m_keys.push_back(key);
        return std::ssize(m_keys) - 1;
    };
    for (const Field &field : fields) {
        const qsizetype wire = placeOf(field.key(keys));
        // A key that is already in camel case needs no conversion, and is accepted too.
        m_places.emplace_back(wire, field.key(keys) == field.name() ? -1 : placeOf(field.name()));
    }
}

std::optional<Reader> detail::FieldKeys::value(std::span<const std::optional<Reader>> found, size_t field) const
{
    const auto [wire, name] = m_places[field];
    // If both spellings are present, the key on the wire wins.
    return found[wire] || name < 0 ? found[wire] : found[name];
}

void detail::Field::read(const std::optional<Reader> &value, Keys keys, bool isOptional,
    void (*assign)(void *, const Reader &), void *target) const
{
    const std::string_view wireKey = key(keys);
    const bool hasDefault = m_rule.mayBeMissing || m_rule.mayBeMistyped;
    // With a default, missing and null both leave the target as it was. For an optional without
    // one, null goes on to `assign`.
    if (value ? value->isNull() && hasDefault : isOptional || hasDefault)
        return;
    try {
        // Thrown inside the try so that it gets the key as its prefix too.
        if (!value)
            throw DecodingError(u"missing"_s);
        assign(target, *value);
    } catch (const DecodingError &error) {
        if (!m_rule.mayBeMistyped)
            throw DecodingError(
                u"%1: %2"_s.arg(QLatin1StringView(wireKey.data(), std::ssize(wireKey)), error.message()));
    }
}

} // namespace json
