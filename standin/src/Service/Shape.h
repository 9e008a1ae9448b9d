#pragma once

#include "Support/Json.h"

#include <vector>

namespace standin {

/// One key of a request body. It must be present and not null, unless one of the two modifiers says otherwise.
struct Field {
    enum class Type { text, number, integer, flag, record, anyObject };
    enum class Container { none, list, map };

    Field orNull() const;
    Field orAbsent() const;
    /// A list of such values.
    Field list() const;
    /// An object with any keys and such values.
    Field map() const;

    std::string key;
    Type type;
    std::vector<Field> members = {};
    Container container = Container::none;
    bool nullable = false;
    bool omissible = false;
};

/// All the keys that a JSON object may have.
using Shape = std::vector<Field>;

Field text(std::string key);
Field number(std::string key);
Field integer(std::string key);
Field flag(std::string key);
Field record(std::string key, Shape members);
Field anyObject(std::string key);

/// Refuses with 400 a missing key, a value of the wrong type and an unknown key, which is how a misspelt optional one
/// shows. The detail names the key.
void checkShape(const json::value &value, const Shape &shape, const std::string &path = "body");

} // namespace standin
