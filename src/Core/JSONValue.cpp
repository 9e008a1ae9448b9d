/*
 * Keeps lists and objects behind shared pointers to const, so that copies of a value share them,
 * and gives each kind back without conversion.
 */
#include "Core/JSONValue.h"

namespace {

template <class T, class Variant> std::optional<T> payload(const Variant &variant)
{
    const T *value = std::get_if<T>(&variant);
    return value ? std::optional(*value) : std::nullopt;
}

// The pointer is borrowed: it lasts only while some JSONValue still shares the payload.
template <class T, class Variant> const T *sharedPayload(const Variant &variant)
{
    const auto *value = std::get_if<std::shared_ptr<const T>>(&variant);
    return value ? value->get() : nullptr;
}

} // namespace

JSONValue::JSONValue(Array value) : m_value(std::make_shared<const Array>(std::move(value))) {}

JSONValue::JSONValue(Object value) : m_value(std::make_shared<const Object>(std::move(value))) {}

std::optional<QString> JSONValue::string() const
{
    return payload<QString>(m_value);
}

std::optional<double> JSONValue::number() const
{
    return payload<double>(m_value);
}

std::optional<bool> JSONValue::boolean() const
{
    return payload<bool>(m_value);
}

const JSONValue::Array *JSONValue::array() const
{
    return sharedPayload<Array>(m_value);
}

const JSONValue::Object *JSONValue::object() const
{
    return sharedPayload<Object>(m_value);
}

std::optional<JSONValue> JSONValue::member(const QString &key) const
{
    const Object *members = object();
    if (!members)
        return std::nullopt;
    // A member that is there but null gives a JSONValue holding null, not none.
    const auto found = members->find(key);
    return found == members->end() ? std::nullopt : std::optional(*found);
}

bool JSONValue::operator==(const JSONValue &other) const
{
    // The variant would compare shared pointers by address, so equal lists built apart would
    // differ. Comparing the contents recurses into nested values.
    if (array() && other.array())
        return *array() == *other.array();
    if (object() && other.object())
        return *object() == *other.object();
    return m_value == other.m_value;
}
