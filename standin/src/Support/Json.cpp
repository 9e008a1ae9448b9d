/*
 * Reads, combines and serializes JSON records. The readers go through member, which turns a
 * missing key into null, so that missing and mistyped members both end in an empty value instead
 * of an exception. The functions that combine records work on whole top-level members, and
 * wireText prepares a value for sending.
 */
#include "Support/Json.h"

#include <algorithm>

namespace standin {
namespace {

const json::value &member(const Record &record, std::string_view key)
{
    // Static, so that the returned reference stays valid after the call.
    static const json::value missing;
    const json::value *value = record.if_contains(key);
    return value ? *value : missing;
}

void removeOwnKeys(json::value &value)
{
    if (json::array *items = value.if_array()) {
        std::ranges::for_each(*items, removeOwnKeys);
    } else if (Record *record = value.if_object()) {
        for (auto entry = record->begin(); entry != record->end();) {
            removeOwnKeys(entry->value());
            // Erasing returns the place where the next unchecked member now is, so the loop
            // advances only when it keeps one.
            entry = entry->key().starts_with('_') ? record->erase(entry) : entry + 1;
        }
    }
}

} // namespace

std::string textOf(const json::value &value)
{
    return value.is_string() ? json::value_to<std::string>(value) : std::string();
}

std::string textOf(const Record &record, std::string_view key)
{
    return textOf(member(record, key));
}

double numberOf(const Record &record, std::string_view key)
{
    const json::value &value = member(record, key);
    return value.is_number() ? value.to_number<double>() : 0;
}

std::int64_t integerOf(const Record &record, std::string_view key)
{
    json::error_code notWhole;
    const auto number = member(record, key).to_number<std::int64_t>(notWhole);
    // A missing member, text, a fraction such as 2.5 or a number out of range gives 0, while 2.0
    // gives 2.
    return notWhole ? 0 : number;
}

bool flagOf(const Record &record, std::string_view key)
{
    // Only a JSON true counts; the number 1 and the text "true" do not.
    return member(record, key) == true;
}

json::array listOf(const Record &record, std::string_view key)
{
    const json::value &value = member(record, key);
    return value.is_array() ? value.get_array() : json::array();
}

Record &assign(Record &record, const Record &changes)
{
    for (const auto &change : changes)
        record[change.key()] = change.value();
    return record;
}

// Works on a copy. Where both have a member the one from changes wins whole, without merging
// nested objects.
Record merged(Record record, const Record &changes)
{
    assign(record, changes);
    return record;
}

Record only(const Record &record, std::initializer_list<std::string_view> keys)
{
    Record result;
    for (const std::string_view key : keys) {
        if (record.contains(key))
            result[key] = record.at(key);
    }
    return result;
}

Record without(Record record, std::initializer_list<std::string_view> keys)
{
    for (const std::string_view key : keys)
        record.erase(key);
    return record;
}

json::array slice(const json::array &items, std::int64_t offset, std::int64_t limit)
{
    const auto first = std::clamp<std::int64_t>(offset, 0, std::ssize(items));
    // Both ends are clamped, so no offset or limit reaches outside the list: with 10 items, offset
    // 8 and limit 5 give the last 2, and a negative limit gives none.
    const auto count = std::clamp<std::int64_t>(limit, 0, std::ssize(items) - first);
    return json::array(items.begin() + first, items.begin() + first + count);
}

// Takes a copy, so the stored record keeps its own keys.
std::string wireText(json::value value)
{
    removeOwnKeys(value);
    return json::serialize(value);
}

} // namespace standin
