/*
 * Checks a parsed JSON value against a list of expected fields and throws a 400 at the first
 * mismatch. checkShape() handles missing, null and unknown keys, checkField() unwraps a list or
 * map, and checkElement() tests one value, going back to checkShape() for nested records. The path
 * grows on the way down, so a complaint can read "body.items[].name must be a string".
 */
#include "Service/Shape.h"

#include "Service/Response.h"

#include <algorithm>

namespace standin {
namespace {

void require(bool holds, const std::string &path, const char *complaint)
{
    if (!holds)
        throw Refusal(400, path + " " + complaint);
}

bool isWhole(const json::value &value)
{
    json::error_code notWhole;
    // The conversion succeeds only when it is exact, so 2.0 counts as whole, while 2.5, a string
    // or a number beyond 64 bits does not.
    value.to_number<std::int64_t>(notWhole);
    return !notWhole;
}

void checkElement(const json::value &value, const Field &field, const std::string &path)
{
    switch (field.type) {
    case Field::Type::text:
        return require(value.is_string(), path, "must be a string");
    case Field::Type::number:
        return require(value.is_number(), path, "must be a number");
    case Field::Type::integer:
        return require(isWhole(value), path, "must be an integer");
    case Field::Type::flag:
        return require(value.is_bool(), path, "must be a boolean");
    case Field::Type::anyObject:
        return require(value.is_object(), path, "must be an object");
    case Field::Type::record:
        return checkShape(value, field.members, path);
    }
}

void checkField(const json::value &value, const Field &field, const std::string &path)
{
    switch (field.container) {
    case Field::Container::none:
        return checkElement(value, field, path);
    case Field::Container::list:
        require(value.is_array(), path, "must be a list");
        // orNull() applies to the list itself, not to its elements, so a null inside a list is
        // refused. An empty list passes.
        for (const json::value &element : value.get_array())
            checkElement(element, field, path + "[]");
        return;
    case Field::Container::map:
        require(value.is_object(), path, "must be an object");
        for (const auto &entry : value.get_object())
            checkElement(entry.value(), field, path + "." + std::string(entry.key()));
        return;
    }
}

template <typename Value> Field with(Field field, Value Field::*property, Value value)
{
    // The field is a copy, so a modifier leaves its original unchanged and calls can be chained,
    // as in text("tags").list().orAbsent().
    field.*property = value;
    return field;
}

} // namespace

Field Field::orNull() const
{
    return with(*this, &Field::nullable, true);
}

Field Field::orAbsent() const
{
    return with(*this, &Field::omissible, true);
}

Field Field::list() const
{
    return with(*this, &Field::container, Container::list);
}

Field Field::map() const
{
    return with(*this, &Field::container, Container::map);
}

Field text(std::string key)
{
    return {std::move(key), Field::Type::text};
}

Field number(std::string key)
{
    return {std::move(key), Field::Type::number};
}

Field integer(std::string key)
{
    return {std::move(key), Field::Type::integer};
}

Field flag(std::string key)
{
    return {std::move(key), Field::Type::flag};
}

Field record(std::string key, Shape members)
{
    return {std::move(key), Field::Type::record, std::move(members)};
}

Field anyObject(std::string key)
{
    return {std::move(key), Field::Type::anyObject};
}

void checkShape(const json::value &value, const Shape &shape, const std::string &path)
{
    // This must come first, because get_object() below does not check the type.
    require(value.is_object(), path, "must be a JSON object");
    for (const Field &field : shape) {
        const json::value *member = value.get_object().if_contains(field.key);
        // Absent and null are separate permissions: a field with only orAbsent() accepts {} but
        // refuses an explicit null.
        if (!member)
            require(field.omissible, path + "." + field.key, "is missing");
        else if (!(member->is_null() && field.nullable))
            checkField(*member, field, path + "." + field.key);
    }
    // Unknown keys are looked for last, so a misspelt required key is reported as the missing one,
    // and a misspelt optional key under the name that was sent.
    for (const auto &entry : value.get_object()) {
        const std::string key(entry.key());
        require(std::ranges::find(shape, key, &Field::key) != shape.end(), path + "." + key, "is not a known key");
    }
}

} // namespace standin
