#pragma once

#include <boost/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace standin {

namespace json = boost::json;

/// Anything that the service stores. Keys that begin with "_" are its own and never leave it.
using Record = json::object;

// Reading a member that may be missing or null gives the type's empty value.
std::string textOf(const json::value &value);
std::string textOf(const Record &record, std::string_view key);
double numberOf(const Record &record, std::string_view key);
std::int64_t integerOf(const Record &record, std::string_view key);
bool flagOf(const Record &record, std::string_view key);
json::array listOf(const Record &record, std::string_view key);

/// Sets every member of `changes` in `record`.
Record &assign(Record &record, const Record &changes);
Record merged(Record record, const Record &changes);
Record only(const Record &record, std::initializer_list<std::string_view> keys);
Record without(Record record, std::initializer_list<std::string_view> keys);

json::array slice(const json::array &items, std::int64_t offset, std::int64_t limit);

/// JSON text without the service's own keys.
std::string wireText(json::value value);

/// Applies `transform` to each record of a list.
json::array mapped(const json::array &records, const auto &transform)
{
    json::array result;
    for (const json::value &record : records)
        result.emplace_back(transform(record.as_object()));
    return result;
}

} // namespace standin
