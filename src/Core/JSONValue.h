#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <concepts>
#include <memory>
#include <optional>
#include <variant>

/// Any JSON value, for payloads without a fixed shape. Immutable and cheap to copy; its keys are never converted.
/// Core/Json.h reads and writes it like any record.
class JSONValue {
public:
    using Array = QList<JSONValue>;
    using Object = QMap<QString, JSONValue>;

    JSONValue() = default;
    JSONValue(std::nullptr_t) {}
    JSONValue(std::same_as<bool> auto value) : m_value(value) {}
    template <class Number>
        requires(std::is_arithmetic_v<Number> && !std::same_as<Number, bool>)
    JSONValue(Number value) : m_value(static_cast<double>(value))
    {}
    JSONValue(QString value) : m_value(std::move(value)) {}
    JSONValue(const char *value) : m_value(QString::fromUtf8(value)) {}
    JSONValue(Array value);
    JSONValue(Object value);

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }

    // Each gives the payload if the value is of that kind; nothing is converted.
    std::optional<QString> string() const;
    std::optional<double> number() const;
    std::optional<bool> boolean() const;
    const Array *array() const;
    const Object *object() const;

    /// The member under `key`, if this is an object that has it.
    std::optional<JSONValue> member(const QString &key) const;
    /// The member under `key`, or null, so that lookups chain: `event["data"]["text"].string()`.
    JSONValue operator[](const QString &key) const { return member(key).value_or(JSONValue()); }

    bool operator==(const JSONValue &other) const;

private:
    std::variant<std::monostate, bool, double, QString, std::shared_ptr<const Array>, std::shared_ptr<const Object>>
        m_value;
};
